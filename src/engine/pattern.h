#pragma once
// How a #-pattern is read: shared by Format and by the report's fast row writer, so that both
// read a pattern the same way.

#include <string>
#include <string_view>

namespace engine {

struct NumberPattern {
    std::string prefix;           // literal text before the first '#'/'0'
    std::string suffix;           // literal text after the last '#'/'0'
    int decimals = 0;             // places after '.'
    int minimumIntegerDigits = 1; // '0's before '.', at least one
    bool hasPlaceholder = false;  // false: the whole pattern is literal text
};

NumberPattern parsePattern(std::string_view pattern);

// Format with an already read pattern.
std::string formatNumber(double value, const NumberPattern &pattern);

} // namespace engine

#pragma once
// The program's number rules: how texts become numbers, how whole numbers are truncated and
// how numbers are written with the report's #-patterns.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Leading blanks, optional sign, digits, optional '.' and digits, optional exponent; the
// longest such prefix is read in the C locale. No number gives 0; beyond the double range
// gives +/-infinity.
double Val(std::string_view text);

// Plain decimal text of a 64-bit integer.
std::string Str(std::int64_t value);

// Truncation toward zero; NaN, infinities and values outside the signed 64-bit range become
// the most negative 64-bit integer.
inline std::int64_t t64(double value) {
    // Both bounds are exact powers of two; NaN fails both comparisons.
    if (value >= -9223372036854775808.0 && value < 9223372036854775808.0)
        return static_cast<std::int64_t>(value);
    return INT64_MIN;
}

// Rounds to the nearest 32-bit float, ties to even.
inline float r32(double value) {
    return static_cast<float>(value);
}

// Formats a value by a #-pattern such as " ###.0000" or "-####": the text before the first
// '#'/'0' and after the last one is literal (a lone "-" prefix only asks for the sign, which
// negative values get anyway); the places after '.' give the decimals; at least one integer
// digit is shown; the exact binary value is rounded to the shown places (ties to even);
// a value that rounds to zero shows no minus sign; infinities are "inf" and "-inf", and a NaN is
// "nan" whatever its sign bit.
std::string Format(double value, std::string_view pattern);

} // namespace engine

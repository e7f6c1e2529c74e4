#pragma once
// The element table as shipped: a header of six column texts and thirteen rows of six cell
// texts. Every cell stays text; only a calculation reads numbers out of it (see run.h).

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

constexpr int ColumnCount = 6;
// Rows 0 to 3 are the base elements whose counts every calculation enumerates;
// row k + BaseElementCount is additional element k.
constexpr int BaseElementCount = 4;

using ElementRow = std::array<std::string, ColumnCount>;

struct ElementTable {
    ElementRow header;
    std::vector<ElementRow> rows;
};

// The built-in table: 14 tab-separated lines joined by line feeds, no line feed at the end.
std::string_view builtInElementText();

// Splits a text of that form: the first line is the header, every further line a row.
ElementTable parseElementTable(std::string_view text);

} // namespace engine

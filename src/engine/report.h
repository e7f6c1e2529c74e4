#pragma once
// The report's fixed 45-character grid: the header line, the dash line, one row per
// combination, and the two column formatters that right-justify every field.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// Every header line, dash line and row is this many characters before its line end.
constexpr int RowWidth = 45;

// Format(value, pattern) right-justified in the pattern's width; a longer text loses its
// leading characters.
std::string align(std::string_view pattern, float value);

// The text right-justified in the width truncated to a whole number (at most 6).
std::string aright(std::string_view text, float width);

// "    MASS " + mass + four names + "    M+1    M+2  RDB" + character 13.
std::string headerLine(std::int64_t massLeft, std::string_view name0, std::string_view name1,
                       std::string_view name2, std::string_view name3);

// "   ----------- -- -- -- --   ----   ----  ---" + character 13.
std::string_view dashLine();

struct ReportRow {
    std::int64_t k;
    float exactMass;
    std::int64_t counts[4];
    float m1;
    float m2;
    float rdb;
};

// Appends the nine fields of one row and the line end.
void appendRow(std::string &report, const ReportRow &row, std::string_view lineEnd);

// The same into memory with room for RowWidth + lineEnd.size() characters; returns the end.
// The hot path of a run.
char *writeRow(char *out, const ReportRow &row, std::string_view lineEnd);

} // namespace engine

#include "report.h"

#include "numbers.h"
#include "pattern.h"

#include <cmath>
#include <cstring>

namespace engine {

namespace {

// The last `count` characters of a UTF-8 text (a name typed into the element editor may hold
// letters beyond ASCII), or the whole text when it is shorter.
std::string_view rightCharacters(std::string_view text, std::int64_t count) {
    if (count <= 0) return {};
    std::size_t start = text.size();
    while (start > 0 && count > 0) {
        --start;
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80) --count;
    }
    return text.substr(start);
}

std::int64_t characterCount(std::string_view text) {
    std::int64_t count = 0;
    for (const char c : text)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;
    return count;
}

// One field of a row, read from its pattern once. Rendering a 32-bit float to at most four
// places needs no general decimal conversion: value * 10^places is exact in a double (24 bits
// times at most 5^4 fits in 53), so rounding it to a whole number, ties to even, gives the
// digits that printf or to_chars would give.
struct Field {
    std::string_view pattern;
    NumberPattern parsed;
    int width;
    double scale;
    bool shortcut; // the scaled value is exact only up to four places

    explicit Field(std::string_view text)
        : pattern(text), parsed(parsePattern(text)), width(static_cast<int>(characterCount(text))),
          scale(std::pow(10.0, parsed.decimals)), shortcut(parsed.decimals <= 4) {}

    // Writes exactly `width` characters at `out`.
    void write(char *out, float value) const {
        const double scaled = static_cast<double>(value) * scale;
        // The rounding below is exact only under 2^52, so values from 1e15 on keep well clear
        // of it, and NaN or infinity has no digits at all: those rare values take the general
        // path.
        if (!shortcut || !(std::fabs(scaled) < 1e15)) {
            const std::string text = align(pattern, value);
            std::memcpy(out, text.data(), static_cast<std::size_t>(width));
            return;
        }
        // Adding and taking away 2^52 leaves the nearest whole number, ties to even, for any
        // magnitude below 2^52: the same rounding as nearbyint, without a library call.
        const double magnitude = std::fabs(scaled);
        const double rounded = (magnitude + 4503599627370496.0) - 4503599627370496.0;
        auto digits = static_cast<std::uint64_t>(rounded);
        const bool negative = digits != 0 && value < 0;

        // Right to left straight into the field; whatever does not fit on the left is cut.
        char *p = out + width;
        const auto put = [&](char c) {
            if (p != out) *--p = c;
        };
        for (auto c = parsed.suffix.rbegin(); c != parsed.suffix.rend(); ++c)
            put(*c);
        for (int i = 0; i < parsed.decimals; ++i) {
            put(static_cast<char>('0' + digits % 10));
            digits /= 10;
        }
        if (parsed.decimals > 0) put('.');
        int integerDigits = 0;
        do {
            put(static_cast<char>('0' + digits % 10));
            digits /= 10;
            ++integerDigits;
        } while ((digits != 0 || integerDigits < parsed.minimumIntegerDigits) && p != out);
        if (negative) put('-');
        for (auto c = parsed.prefix.rbegin(); c != parsed.prefix.rend(); ++c)
            put(*c);
        while (p != out)
            *--p = ' ';
    }
};

const Field NumberField("####)");
const Field ExactMassField(" ###.0000");
const Field CountField(" ##");
const Field PercentField(" ###.00");
const Field RdbField(" ##.0");

constexpr std::string_view Dashes = "   ----------- -- -- -- --   ----   ----  ---\r";

} // namespace

std::string align(std::string_view pattern, float value) {
    std::string text(14, ' ');
    text += Format(static_cast<double>(value), pattern);
    return std::string(rightCharacters(text, characterCount(pattern)));
}

std::string aright(std::string_view text, float width) {
    std::string padded(6, ' ');
    padded += text;
    return std::string(rightCharacters(padded, t64(static_cast<double>(width))));
}

std::string headerLine(std::int64_t massLeft, std::string_view name0, std::string_view name1,
                       std::string_view name2, std::string_view name3) {
    std::string line = "    MASS ";
    line += align("-####", static_cast<float>(massLeft));
    line += aright(name0, 3);
    line += aright(name1, 3);
    line += aright(name2, 3);
    line += aright(name3, 3);
    line += "    M+1    M+2  RDB\r";
    return line;
}

std::string_view dashLine() {
    return Dashes;
}

void appendRow(std::string &report, const ReportRow &row, std::string_view lineEnd) {
    char line[RowWidth];
    writeRow(line, row, {});
    report.append(line, RowWidth);
    report.append(lineEnd);
}

char *writeRow(char *out, const ReportRow &row, std::string_view lineEnd) {
    NumberField.write(out, static_cast<float>(row.k));
    out += NumberField.width;
    ExactMassField.write(out, row.exactMass);
    out += ExactMassField.width;
    for (const std::int64_t count : row.counts) {
        CountField.write(out, static_cast<float>(count));
        out += CountField.width;
    }
    PercentField.write(out, row.m1);
    out += PercentField.width;
    PercentField.write(out, row.m2);
    out += PercentField.width;
    RdbField.write(out, row.rdb);
    out += RdbField.width;
    for (const char c : lineEnd)
        *out++ = c;
    return out;
}

} // namespace engine

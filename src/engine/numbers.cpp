/*
 * Reads numbers out of text and writes them back. Val takes the leading number of a text and
 * ignores the rest, and Str writes a 64-bit integer. parsePattern reduces a picture pattern to a
 * prefix, a count of decimals, a minimum number of integer digits and a suffix; formatNumber
 * applies that to a double, and Format does both in one call.
 */
#include "numbers.h"
#include "pattern.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace engine {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

// Skips leading spaces and tabs, then reads an optional sign, digits with at most one point, and
// an optional exponent, stopping at the first other character; e.g. "12.5kg" gives 12.5, and "",
// "abc" or "-." give 0.
double Val(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t'))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    const std::size_t start = i;
    std::size_t digits = 0;
    std::size_t integerDigits = 0;
    bool seenPoint = false;
    // Where the first non-zero digit stands, only to tell an overflow from an underflow when the
    // value leaves the double range.
    std::size_t firstNonZero = std::string_view::npos;
    bool firstNonZeroInFraction = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (isDigit(c)) {
            if (c != '0' && firstNonZero == std::string_view::npos) {
                // In "0.003", firstNonZero is 3 - 1 = 2 places after the point, so leadingExponent
                // is -3. In "4500" it is 0, so leadingExponent is 4 - 0 - 1 = 3.
                firstNonZero = seenPoint ? digits - integerDigits : integerDigits;
                firstNonZeroInFraction = seenPoint;
            }
            ++digits;
            if (!seenPoint) ++integerDigits;
        } else if (c == '.' && !seenPoint) {
            seenPoint = true;
        } else {
            break;
        }
    }
    if (digits == 0) return 0.0;
    long long leadingExponent = 0;
    if (firstNonZero != std::string_view::npos)
        leadingExponent = firstNonZeroInFraction
                              ? -static_cast<long long>(firstNonZero) - 1
                              : static_cast<long long>(integerDigits - firstNonZero) - 1;
    std::size_t end = i;
    long long exponent = 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t j = i + 1;
        bool exponentNegative = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
            exponentNegative = text[j] == '-';
            ++j;
        }
        if (j < text.size() && isDigit(text[j])) {
            while (j < text.size() && isDigit(text[j])) {
                // Exponent digits stop accumulating near one billion so the value cannot overflow,
                // but every remaining digit is still consumed.
                if (exponent < 1'000'000'000) exponent = exponent * 10 + (text[j] - '0');
                ++j;
            }
            if (exponentNegative) exponent = -exponent;
            // An 'e' without digits is not part of the number, so "1e" reads as 1.
            end = j;
        }
    }
    const std::string_view number = text.substr(start, end - start);
    double value = 0.0;
    // from_chars sees only the validated span without its sign; general format accepts both plain
    // and exponent forms.
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value,
                                        std::chars_format::general);
    // When the result is out of range, the value is rebuilt: leadingExponent + exponent decides
    // the magnitude, so "1e400" gives infinity and "1e-400" gives 0.
    if (result.ec == std::errc::result_out_of_range) {
        value = 0.0;
        if (firstNonZero != std::string_view::npos)
            value = leadingExponent + exponent >= 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    // The sign is applied last, so "-0" gives negative zero.
    return negative ? -value : value;
}

std::string Str(std::int64_t value) {
    char buffer[24];
    // 24 bytes hold any int64, the longest being 20 characters for the minimum value.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

// For " ###.0000" this gives prefix " ", 4 decimals and a minimum of 1 integer digit; for "00.0",
// 1 decimal and a minimum of 2.
NumberPattern parsePattern(std::string_view pattern) {
    NumberPattern result;
    const auto first = pattern.find_first_of("#0");
    // A pattern with no placeholder is a plain literal, which formatNumber returns unchanged.
    if (first == std::string_view::npos) {
        result.prefix = std::string(pattern);
        return result;
    }
    const auto last = pattern.find_last_of("#0");
    result.hasPlaceholder = true;
    result.prefix = std::string(pattern.substr(0, first));
    // A lone minus in front asks for the sign, which a negative value carries anyway.
    if (result.prefix == "-") result.prefix.clear();
    result.suffix = std::string(pattern.substr(last + 1));
    const auto body = pattern.substr(first, last - first + 1);
    const auto point = body.find('.');
    int zeros = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        if (c != '#' && c != '0') continue;
        // Every placeholder after the point counts as a decimal, whether '#' or '0', so "#.##"
        // always shows two decimals.
        if (point != std::string_view::npos && i > point)
            ++result.decimals;
        else if (c == '0')
            ++zeros;
    }
    result.minimumIntegerDigits = zeros > 1 ? zeros : 1;
    return result;
}

std::string formatNumber(double value, const NumberPattern &pattern) {
    if (!pattern.hasPlaceholder) return pattern.prefix;
    // Fixed notation of the largest double has 309 integer digits.
    std::string digits(330 + static_cast<std::size_t>(pattern.decimals), '\0');
    const auto result = std::to_chars(digits.data(), digits.data() + digits.size(), value,
                                      std::chars_format::fixed, pattern.decimals);
    digits.resize(static_cast<std::size_t>(result.ptr - digits.data()));

    std::string_view body = digits;
    bool negative = false;
    if (!body.empty() && body.front() == '-') {
        negative = true;
        body.remove_prefix(1);
    }
    if (negative && body.find_first_not_of("0.") == std::string_view::npos)
        negative = false; // rounds to zero: "0.00", never "-0.00"
    // A NaN's sign bit means nothing (0 times infinity gives one with the bit set on x86), and
    // "-nan" would read as a negative number.
    if (std::isnan(value)) negative = false;

    std::string text = pattern.prefix;
    // The minus sign goes after the prefix and before the padding zeros; e.g. -3.5 with "00.0"
    // gives "-03.5".
    if (negative) text += '-';
    // Zero padding applies only when the body starts with a digit, so "inf" and "nan" stay as they
    // are.
    if (!body.empty() && isDigit(body.front())) {
        const auto point = body.find('.');
        const auto integerDigits = point == std::string_view::npos ? body.size() : point;
        for (auto i = integerDigits; i < static_cast<std::size_t>(pattern.minimumIntegerDigits);
             ++i)
            text += '0';
    }
    text += body;
    text += pattern.suffix;
    return text;
}

std::string Format(double value, std::string_view pattern) {
    return formatNumber(value, parsePattern(pattern));
}

} // namespace engine

#pragma once
// Numbers compared through text: the shortest text that reads back as exactly this double, so
// that a test names the exact value it expects and a difference in the last bit shows.

#include <QString>

#include <charconv>

inline QString exactText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, static_cast<qsizetype>(result.ptr - buffer));
}

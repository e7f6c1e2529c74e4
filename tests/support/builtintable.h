#pragma once
// The shipped element table, as the tests expect the windows to show it.

#include "elementtable.h"

#include <QString>

inline const engine::ElementTable &builtIn() {
    static const engine::ElementTable table =
        engine::parseElementTable(engine::builtInElementText());
    return table;
}

inline QString builtInCell(int row, int column) {
    return QString::fromStdString(builtIn().rows.at(std::size_t(row)).at(std::size_t(column)));
}

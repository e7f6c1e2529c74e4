#pragma once
// The shipped element table, as the tests expect the windows to show it.

#include "elementtable.h"

#include <QString>
#include <QStringList>

inline const engine::ElementTable &builtIn() {
    static const engine::ElementTable table =
        engine::parseElementTable(engine::builtInElementText());
    return table;
}

inline QString builtInCell(int row, int column) {
    return QString::fromStdString(builtIn().rows.at(std::size_t(row)).at(std::size_t(column)));
}

// The element names, one per table row.
inline QStringList builtInNames() {
    QStringList names;
    for (const engine::ElementRow &row : builtIn().rows)
        names << QString::fromStdString(row[0]);
    return names;
}

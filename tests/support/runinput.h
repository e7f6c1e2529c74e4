#pragma once
// A run's input as the main window hands it to the engine: the shipped element table with some
// cells edited, the mass text, the "Additional elements" box and the nine count texts, each
// "0" unless given.

#include "elementtable.h"
#include "run.h"

#include <QString>
#include <QStringList>

// counts: "K=TEXT" sets count field K; cells: "R,C=TEXT" sets the cell in row R, column C.
inline engine::RunInput makeInput(const QString &mass, bool additional = false,
                                  const QStringList &counts = {}, const QStringList &cells = {}) {
    engine::RunInput input;
    input.table = engine::parseElementTable(engine::builtInElementText()).rows;
    input.massText = mass.toStdString();
    input.additionalElements = additional;
    input.countTexts.assign(input.table.size() - engine::BaseElementCount, "0");
    for (const QString &count : counts) {
        const qsizetype equals = count.indexOf('=');
        input.countTexts.at(count.left(equals).toUInt()) = count.mid(equals + 1).toStdString();
    }
    for (const QString &cell : cells) {
        const qsizetype equals = cell.indexOf('=');
        const QStringList place = cell.left(equals).split(',');
        input.table.at(place[0].toUInt()).at(place[1].toUInt()) =
            cell.mid(equals + 1).toStdString();
    }
    return input;
}

#pragma once
// A host that keeps everything a run hands out, in order, as the results area and the mass
// field would see it.

#include "run.h"

#include <QString>
#include <QStringList>

class RecordingHost : public engine::RunHost {
public:
    QStringList pieces;
    QString field;
    qint64 yields = 0;
    bool rule = false;
    // When not negative, the nitrogen rule reads as ticked from this query on.
    int ruleTickedFromQuery = -1;
    int ruleQueries = 0;

    // Every call in order: "field:<text>", "print:<text>", and "yields:<n>" for a run of n
    // yields in a row.
    QStringList events() const {
        QStringList all = m_events;
        if (m_pendingYields > 0) all << QString("yields:%1").arg(m_pendingYields);
        return all;
    }

    void setMassText(const std::string &text) override {
        flushYields();
        field = QString::fromStdString(text);
        m_events << "field:" + field;
    }
    bool nitrogenRule() override {
        const int query = ruleQueries++;
        if (ruleTickedFromQuery >= 0) return query >= ruleTickedFromQuery;
        return rule;
    }
    void print(std::string_view text) override {
        flushYields();
        const QString piece = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
        pieces << piece;
        m_events << "print:" + piece;
    }
    void yield() override {
        ++yields;
        ++m_pendingYields;
    }

private:
    void flushYields() {
        if (m_pendingYields > 0) m_events << QString("yields:%1").arg(m_pendingYields);
        m_pendingYields = 0;
    }

    QStringList m_events;
    qint64 m_pendingYields = 0;
};

/*
 * Checks the built-in element table text and how it parses. It covers the raw text's size and
 * separators, the header names and the row symbols, chosen cells kept exactly as written, and the
 * float values a calculation reads from some cells. A last test shows that any edited text splits
 * only at tabs and line feeds. Each test parses afresh with parseElementTable, so no parsed table
 * is shared between slots.
 */
#include "builtintable.h"
#include "elementtable.h"
#include "exacttext.h"
#include "numbers.h"

#include <QTest>

#include <algorithm>

namespace {

// Engine strings are turned into QString so that QCOMPARE compares them and prints both sides as
// text when a check fails.
QString text(const std::string &value) {
    return QString::fromStdString(value);
}

} // namespace

class TestElementTable : public QObject {
    Q_OBJECT

private slots:
    void builtInText();
    void shape();
    void cells_data();
    void cells();
    void cellValues_data();
    void cellValues();
    void editedText();
};

void TestElementTable::builtInText() {
    const std::string_view builtIn = engine::builtInElementText();
    // The text has no final line feed, so 13 line feeds separate 14 lines: the header and 13 rows.
    // Six columns per line need five tabs, giving 14 * 5 tabs in all.
    QCOMPARE(builtIn.size(), std::size_t(335));
    QVERIFY(builtIn.back() != '\n');
    QCOMPARE(std::count(builtIn.begin(), builtIn.end(), '\n'), 13);
    QCOMPARE(std::count(builtIn.begin(), builtIn.end(), '\t'), 14 * 5);
    // Each byte is checked to be below 128, so the text holds no multi-byte UTF-8 sequence.
    for (const char c : builtIn)
        QVERIFY(static_cast<unsigned char>(c) < 128);
}

void TestElementTable::shape() {
    const engine::ElementTable table = engine::parseElementTable(engine::builtInElementText());
    QCOMPARE(table.rows.size(), std::size_t(13));
    const QStringList header{"Name", "Unit mass", "Exact mass", "Valence", "%(M+1)/M", "%(M+2)/M"};
    // The loop runs ColumnCount times, so the expected header list must hold at least that many
    // names.
    for (int column = 0; column < engine::ColumnCount; ++column)
        QCOMPARE(text(table.header[column]), header[column]);
    QCOMPARE(builtInNames(),
             (QStringList{"C", "H", "N", "O", "F", "Cl", "Br", "I", "Si", "P", "S", "X", "Xx"}));
    // The rows every run enumerates are carbon, hydrogen, nitrogen and oxygen.
    QCOMPARE(builtInNames().first(engine::BaseElementCount), (QStringList{"C", "H", "N", "O"}));
}

void TestElementTable::cells_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    // Row and column indices are zero-based: row 0 is the first element line after the header, and
    // column 5 is the %(M+2)/M column.
    QTest::newRow("carbon symbol") << 0 << 0 << "C";
    // Cells are compared as text, so the parser must keep each cell exactly as written, trailing
    // zeros included, rather than rewriting it as a number.
    QTest::newRow("carbon exact mass keeps its zeros") << 0 << 2 << "12.0000";
    QTest::newRow("carbon M+1 keeps its trailing zero") << 0 << 4 << "1.120";
    QTest::newRow("hydrogen exact mass") << 1 << 2 << "1.007825";
    QTest::newRow("oxygen valence") << 3 << 3 << "2";
    QTest::newRow("oxygen M+2 is oxygen-18's share") << 3 << 5 << "0.204";
    QTest::newRow("chlorine M+2 keeps its trailing zero") << 5 << 5 << "32.40";
    QTest::newRow("silicon M+1") << 8 << 4 << "5.10";
    QTest::newRow("sulfur M+1") << 10 << 4 << "0.80";
    QTest::newRow("iodine exact mass") << 7 << 2 << "126.9044";
    QTest::newRow("last row symbol") << 12 << 0 << "Xx";
    // This cell ends the whole input with no line feed after it, so the parser must keep text that
    // runs to the end.
    QTest::newRow("last row, last cell is a lone zero") << 12 << 5 << "0";
}

void TestElementTable::cells() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, expected);
    const engine::ElementTable table = engine::parseElementTable(engine::builtInElementText());
    // Indices come from the test data as int and are cast to size_t to index the row vectors.
    QCOMPARE(text(table.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]),
             expected);
}

void TestElementTable::cellValues_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("expected");
    // A calculation uses the 32-bit float nearest to each cell's text.
    QTest::newRow("hydrogen exact mass") << 1 << 2 << "1.0078250169754028";
    QTest::newRow("hydrogen M+1") << 1 << 4 << "0.015599999576807022";
    QTest::newRow("iodine exact mass") << 7 << 2 << "126.90440368652344";
    // The expected texts are exactText of the float widened to double. Carbon's 12 is exact in
    // float, so it prints with no fraction.
    QTest::newRow("carbon exact mass") << 0 << 2 << "12";
    QTest::newRow("chlorine M+2") << 5 << 5 << "32.400001525878906";
}

void TestElementTable::cellValues() {
    QFETCH(int, row);
    QFETCH(int, column);
    QFETCH(QString, expected);
    const engine::ElementTable table = engine::parseElementTable(engine::builtInElementText());
    const std::string &cell =
        table.rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    // Val reads the cell text, and r32 gives the value a calculation uses. Widening to double lets
    // exactText print every digit of that value, so "32.40" shows as 32.400001525878906.
    QCOMPARE(exactText(static_cast<double>(engine::r32(engine::Val(cell)))), expected);
}

void TestElementTable::editedText() {
    // Any text parses back to the same cells, tabs and line feeds being the only separators.
    const engine::ElementTable table =
        engine::parseElementTable("A\tB\tC\tD\tE\tF\nQ1\t\tx y\t-3\t1e3\t");
    QCOMPARE(text(table.header[5]), QString("F"));
    // One line feed gives one line after the header, so there is exactly one row.
    QCOMPARE(table.rows.size(), std::size_t(1));
    const QStringList expected{"Q1", "", "x y", "-3", "1e3", ""};
    for (int column = 0; column < engine::ColumnCount; ++column)
        QCOMPARE(text(table.rows[0][static_cast<std::size_t>(column)]), expected[column]);
}

QTEST_GUILESS_MAIN(TestElementTable)
#include "test_elementtable.moc"

/*
 * Runs engine::calculate on inputs built by makeInput and checks, through a RecordingHost, every
 * piece of text printed, the mass-field text written back, the yields and nitrogen-rule queries
 * made, and the RunResult returned. The helpers at the top rebuild report text from the
 * 45-character lines of the mass 58 worked example, so most expectations are its rows picked out,
 * reordered and renumbered. Each slot ending in _data fills a table that its namesake reads with
 * QFETCH, one run per row. Each run uses a fresh host so that recorded state never carries over.
 * Cells are given as "row,column=text" and counts as "index=text".
 */
#include "elementtable.h"
#include "numbers.h"
#include "recordinghost.h"
#include "run.h"
#include "runinput.h"

#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// The worked example: mass 58, built-in table, both options unticked. 13 lines of 45
// characters; the header and dash lines end with character 13, every row with a line feed.
const QString Report58 = "    MASS    58  C  H  N  O    M+1    M+2  RDB\r"
                         "   ----------- -- -- -- --   ----   ----  ---\r"
                         "   1)  58.0279  0  2  4  0   1.50   0.01  2.0\n"
                         "   2)  58.0041  0  0  3  1   1.13   0.21  2.5\n"
                         "   3)  58.0405  1  4  3  0   2.28   0.02  1.5\n"
                         "   4)  58.0167  1  2  2  1   1.92   0.21  2.0\n"
                         "   5)  57.9929  1  0  1  2   1.56   0.41  2.5\n"
                         "   6)  58.0531  2  6  2  0   3.07   0.03  1.0\n"
                         "   7)  58.0293  2  4  1  1   2.71   0.23  1.5\n"
                         "   8)  58.0055  2  2  0  2   2.35   0.42  2.0\n"
                         "   9)  58.0657  3  8  1  0   3.85   0.05  0.5\n"
                         "  10)  58.0419  3  6  0  1   3.49   0.25  1.0\n"
                         "  11)  58.0783  4 10  0  0   4.64   0.08  0.0\n";

// The dash line under the header. Like the header it ends with character 13 rather than a line
// feed, so splitting a report on '\n' leaves both inside the first part.
const QString Dash = "   ----------- -- -- -- --   ----   ----  ---\r";
// Printed as its own piece after the header and dash when the search finds nothing.
const QString NoCombinations = "There are no valid combinations.";
// Printed alone, with no header, when no mass is left for C, H, N and O.
const QString Insufficient = "Insufficient mass remaining for C, H, N, or O.";
// Printed as a piece in front of the report when the nitrogen rule box reads ticked after the
// enumeration.
const QString RuleApplied = "Nitrogen rule applied:";
// The lowest signed 64-bit value. The tests expect it as the mass field when the mass text lies
// beyond the 64-bit or double range.
const QString MostNegative = "-9223372036854775808";

// Builds the header line plus character 13 from a 5-character mass field and a 12-character run of
// names. For example, header("   58") gives 9 + 5 + 12 + 19 = 45 characters, matching the worked
// example's first line.
QString header(const QString &massField, const QString &names = "  C  H  N  O") {
    return "    MASS " + massField + names + "    M+1    M+2  RDB\r";
}

// Row k of the worked example without its number, so that a test can renumber it.
QString row58(int k) {
    // Splitting on '\n' leaves the header and dash in part 0 together with row 1, so right(40) is
    // needed: it keeps the row after its 5-character number field, whatever comes before it.
    return Report58.split('\n').at(k - 1).right(40);
}

QString numbered(int k, const QString &rest) {
    // The number is right-aligned in four places before the parenthesis, so 1 gives "   1)" and 10
    // gives "  10)". With the 40-character rest and the line feed, each row is 46 characters.
    return QString("%1)").arg(k, 4) + rest + "\n";
}

// The worked example's rows in the given order, numbered from 1.
QString rows58(const QList<int> &rows) {
    QString text;
    // Counts from 1 in list order, not by the worked example's own numbers. rows58({4, 6}) gives
    // rows 4 and 6 of mass 58, numbered 1) and 2).
    int k = 0;
    for (const int row : rows)
        text += numbered(++k, row58(row));
    return text;
}

QString report58(const QList<int> &rows) {
    // An empty list gives only the header and dash, the form printed before a limit line or when
    // nothing is listed.
    return header("   58") + Dash + rows58(rows);
}

QString limitLine(const std::string &message) {
    // Turns the engine's std::string messages into QString so they can be compared with recorded
    // pieces.
    return QString::fromStdString(message);
}

} // namespace

// Each private slot is a QtTest case. A slot ending in _data fills the rows its namesake runs once
// each.
class TestRun : public QObject {
    Q_OBJECT

private slots:
    void workedExample_data();
    void workedExample();
    void pieces_data();
    void pieces();
    void sameRowsAsMass58_data();
    void sameRowsAsMass58();
    void shownRow_data();
    void shownRow();
    void floatRoundingShows();
    void negativeCountLowersM2();
    void nitrogenRuleReadAfresh();
    void yieldsOncePerPass_data();
    void yieldsOncePerPass();
    void limitLineFollowsRows_data();
    void limitLineFollowsRows();
    void largeRunsStopEarly_data();
    void largeRunsStopEarly();
    void limitMessages();
    void notANumberHasNoSign_data();
    void notANumberHasNoSign();
};

void TestRun::workedExample_data() {
    QTest::addColumn<bool>("rule");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<int>("lines");

    // 13 yields while the table is read, then the field, then one yield per loop pass
    // (5 outer, 20 middle, 65 inner), then the printed pieces.
    QTest::newRow("all rows") << false
                              << QStringList{"yields:13", "field:58", "yields:90",
                                             "print:" + Report58, "print:"}
                              << 13;
    // Under the rule only rows with a whole RDB stay: 2.0, 2.0, 1.0, 2.0, 1.0 and 0.0, that is
    // rows 1, 4, 6, 8, 10 and 11, renumbered 1 to 6. With header and dash that makes 8 lines, and
    // RuleApplied comes as a piece before the report.
    QTest::newRow("nitrogen rule keeps the whole RDB rows")
        << true
        << QStringList{"yields:13",
                       "field:58",
                       "yields:90",
                       "print:" + RuleApplied,
                       "print:" + report58({1, 4, 6, 8, 10, 11}),
                       "print:"}
        << 8;
}

void TestRun::workedExample() {
    QFETCH(bool, rule);
    QFETCH(QStringList, events);
    QFETCH(int, lines);

    RecordingHost host;
    host.rule = rule;
    const engine::RunResult result = engine::calculate(makeInput("58"), host);
    // The whole event order is pinned: the table yields come before the mass field is written, and
    // the loop yields come before any printing.
    QCOMPARE(host.events(), events);
    QCOMPARE(QString::fromStdString(result.massText), QString("58"));
    // rows counts listed combinations only, hence the two header lines subtracted.
    QCOMPARE(result.rows, qint64(lines - 2));
    QVERIFY(!result.stoppedEarly);

    // The report is the second-to-last piece in both rows: with the rule RuleApplied comes first,
    // and the last piece is an empty string.
    const QString report = host.pieces.at(host.pieces.size() - 2);
    // Every line is 45 characters plus one terminator, 13 or 10, so 13 lines make 598 characters.
    QCOMPARE(report.size(), lines * 46);
    // Splitting on either terminator gives one part more than there are lines: the empty text
    // after the last line feed.
    const QStringList reportLines = report.split(QRegularExpression("[\r\n]"));
    QCOMPARE(reportLines.size(), lines + 1);
    QVERIFY(reportLines.back().isEmpty());
    for (int i = 0; i < lines; ++i)
        QCOMPARE(reportLines[i].size(), 45);
}

void TestRun::pieces_data() {
    QTest::addColumn<QString>("mass");
    QTest::addColumn<bool>("rule");
    QTest::addColumn<bool>("additional");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QStringList>("pieces");

    const QStringList none;
    QTest::newRow("mass 1: one hydrogen")
        << "1" << false << false << none << none << "1"
        << QStringList{header("    1") + Dash + "   1)   1.0078  0  1  0  0   0.02   0.00  0.5\n",
                       ""};
    QTest::newRow("mass 2: two hydrogens")
        << "2" << false << false << none << none << "2"
        << QStringList{header("    2") + Dash + "   1)   2.0157  0  2  0  0   0.03   0.00  0.0\n",
                       ""};
    // Mass 3 passes the mass check, so the header and dash print, but nothing is found and
    // NoCombinations follows as its own piece.
    QTest::newRow("mass 3: no valid combination")
        << "3" << false << false << none << none << "3"
        << QStringList{header("    3") + Dash, NoCombinations, ""};
    // RuleApplied is printed before the header, not after it.
    QTest::newRow("mass 3 with the nitrogen rule")
        << "3" << true << false << none << none << "3"
        << QStringList{RuleApplied, header("    3") + Dash, NoCombinations, ""};
    // A mass of 0 or below prints only Insufficient, with no header, whether or not the rule is
    // ticked.
    QTest::newRow("mass 0") << "0" << false << false << none << none << "0"
                            << QStringList{Insufficient, ""};
    QTest::newRow("negative mass")
        << "-5" << true << false << none << none << "-5" << QStringList{Insufficient, ""};
    // Empty and non-numeric texts are written back as 0 and behave like mass 0.
    QTest::newRow("empty mass") << "" << false << false << none << none << "0"
                                << QStringList{Insufficient, ""};
    QTest::newRow("letters read as 0")
        << "abc" << false << false << none << none << "0" << QStringList{Insufficient, ""};
    // A value too large for 64 bits is written back as the lowest 64-bit value. That value is
    // negative and so gives Insufficient. 1e400, beyond the double range, ends the same way.
    QTest::newRow("beyond the 64-bit range") << "1e30" << false << false << none << none
                                             << MostNegative << QStringList{Insufficient, ""};
    QTest::newRow("beyond the double range") << "1e400" << false << false << none << none
                                             << MostNegative << QStringList{Insufficient, ""};
    // Count index 1 prints "1 Cl" before the report. The header's mass field shows what is left
    // for C, H, N and O, 15 here, and each row's M+2 carries 32.40.
    QTest::newRow("one chlorine at mass 50")
        << "50" << false << true << QStringList{"1=1"} << none << "50"
        << QStringList{"1 Cl",
                       header("   15") + Dash +
                           "   1)  49.9797  0  1  1  0   0.38  32.40  0.5\n"
                           "   2)  49.9923  1  3  0  0   1.17  32.40  0.0\n",
                       ""};
    // At 30 one chlorine leaves too little, so Insufficient follows the element line and no header
    // prints.
    QTest::newRow("one chlorine at mass 30 leaves too little")
        << "30" << false << true << QStringList{"1=1"} << none << "30"
        << QStringList{"1 Cl", Insufficient, ""};
    // Count index 2 prints "1 Br" and leaves nothing to enumerate, so no RuleApplied appears even
    // with the rule ticked.
    QTest::newRow("additional elements take the whole mass")
        << "79" << true << true << QStringList{"2=1"} << none << "79"
        << QStringList{"1 Br", Insufficient, ""};
    // With additional elements off, the count "1=1" has no effect: the header shows the full mass
    // 30 and no element line prints.
    QTest::newRow("counts are ignored while additional elements are off")
        << "30" << false << false << QStringList{"1=1"} << none << "30"
        << QStringList{header("   30") + Dash +
                           "   1)  30.0218  0  2  2  0   0.76   0.00  1.0\n"
                           "   2)  29.9980  0  0  1  1   0.40   0.20  1.5\n"
                           "   3)  30.0344  1  4  1  0   1.55   0.01  0.5\n"
                           "   4)  30.0106  1  2  0  1   1.19   0.20  1.0\n"
                           "   5)  30.0469  2  6  0  0   2.33   0.01  0.0\n",
                       ""};
    // A zero unit mass for row 0, 2 or 3 still prints the header but finds nothing. Row 1 is not
    // among them: sameRowsAsMass58 shows that its unit mass changes nothing.
    for (const int row : {0, 2, 3}) {
        QTest::addRow("zero unit mass in row %d", row)
            << "58" << false << false << none << QStringList{QString("%1,1=0").arg(row)} << "58"
            << QStringList{header("   58") + Dash, NoCombinations, ""};
    }
    // Names are shown in three-character fields: "Cl" right-aligned, "Carbon" cut to its last
    // three letters, and an empty name as blanks, giving " Clbon     O".
    QTest::newRow("names of other lengths")
        << "3" << false << false << none << QStringList{"0,0=Cl", "1,0=Carbon", "2,0="} << "3"
        << QStringList{header("    3", " Clbon     O") + Dash, NoCombinations, ""};
}

void TestRun::pieces() {
    QFETCH(QString, mass);
    QFETCH(bool, rule);
    QFETCH(bool, additional);
    QFETCH(QStringList, counts);
    QFETCH(QStringList, cells);
    QFETCH(QString, field);
    QFETCH(QStringList, pieces);

    RecordingHost host;
    host.rule = rule;
    const engine::RunResult result =
        engine::calculate(makeInput(mass, additional, counts, cells), host);
    // The written-back field and RunResult::massText must agree in every row.
    QCOMPARE(host.field, field);
    QCOMPARE(QString::fromStdString(result.massText), field);
    QCOMPARE(host.pieces, pieces);
    QVERIFY(!result.stoppedEarly);
}

void TestRun::sameRowsAsMass58_data() {
    QTest::addColumn<QString>("mass");
    QTest::addColumn<bool>("additional");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("linesBefore");

    const QStringList none;
    // The fraction is dropped, not rounded: 58.7 gives the same field and rows as 58.
    QTest::newRow("58.7 is written back as 58") << "58.7" << false << none << none << none;
    // Leading blanks and trailing text are passed over when the number is read.
    QTest::newRow("blanks and text around the number") << " 58 Da" << false << none << none << none;
    QTest::newRow("additional elements with every count 0") << "58" << true << none << none << none;
    // Count index 7 prints "2 X" before the report but takes no mass, so the rows equal mass 58's.
    QTest::newRow("two X atoms weigh nothing")
        << "58" << true << QStringList{"7=2"} << none << QStringList{"2 X"};
    // Editing row 1's unit mass, to 5 or to 0, leaves every row as it was.
    QTest::newRow("row 1's unit mass is never used")
        << "58" << false << none << QStringList{"1,1=5"} << none;
    QTest::newRow("row 1's unit mass 0") << "58" << false << none << QStringList{"1,1=0"} << none;
}

void TestRun::sameRowsAsMass58() {
    QFETCH(QString, mass);
    QFETCH(bool, additional);
    QFETCH(QStringList, counts);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, linesBefore);

    RecordingHost host;
    engine::calculate(makeInput(mass, additional, counts, cells), host);
    QCOMPARE(host.field, QString("58"));
    // The pieces are linesBefore first, then the report, then the empty closing piece.
    QCOMPARE(host.pieces, (linesBefore + QStringList{Report58, ""}));
}

void TestRun::shownRow_data() {
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("expected");

    // E of C4H10 is the float 58.078250885009765625.
    QTest::newRow("C4H10 exact mass")
        << "58" << QStringList{} << "  11)  58.0783  4 10  0  0   4.64   0.08  0.0";
    // P1 of C2H5O is the float 2.355000019073486328125.
    QTest::newRow("mass 45 row 7 M+1")
        << "45" << QStringList{} << "   7)  45.0340  2  5  0  1   2.36   0.22  0.5";
    // The help text's example: acetone, C3H6O, "relative intensity 3.49% at 59 and 0.25% at
    // 60". Its M+2 is almost all oxygen-18; without oxygen's share only the carbon pairs remain.
    QTest::newRow("acetone, as the help text gives it")
        << "58" << QStringList{} << "  10)  58.0419  3  6  0  1   3.49   0.25  1.0";
    // Cell 3,5 is oxygen's M+2 share; set to 0, the acetone M+2 falls from 0.25 to 0.04.
    QTest::newRow("acetone, oxygen M+2 edited to 0")
        << "58" << QStringList{"3,5=0"} << "  10)  58.0419  3  6  0  1   3.49   0.04  1.0";
    // Valence 3 for row 3 adds half the row 3 count to every D, which lets more candidates in.
    QTest::newRow("oxygen valence 3")
        << "58" << QStringList{"3,3=3"} << "  10)  58.0419  3  6  0  1   3.49   0.25  1.5";
}

void TestRun::shownRow() {
    QFETCH(QString, mass);
    QFETCH(QStringList, cells);
    QFETCH(QString, expected);

    RecordingHost host;
    engine::calculate(makeInput(mass, false, {}, cells), host);
    // Rows differ in their count columns, characters 14 to 25, so the line is found by them and
    // then compared whole. Part 0 also holds the header, whose letters there never match.
    const QStringList lines = host.pieces.at(0).split('\n');
    const QString counts = expected.mid(14, 12);
    const auto found = std::find_if(lines.begin(), lines.end(), [&](const QString &line) {
        return line.mid(14, 12) == counts;
    });
    // On failure the message names the counts that were looked for.
    QVERIFY2(found != lines.end(), qPrintable(counts));
    QCOMPARE(*found, expected);
}

void TestRun::floatRoundingShows() {
    // The same sums carried out in doubles alone would show a different last digit.
    using engine::Val;
    // Four carbons at 12.0000 and ten hydrogens at 1.007825 sum to 58.07825 in decimal. The test
    // pins Format's output for this Val sum at 58.0782.
    QCOMPARE(QString::fromStdString(
                 engine::Format(Val("12.0000") * 4 + Val("1.007825") * 10, " ###.0000")),
             QString(" 58.0782"));
    RecordingHost host;
    engine::calculate(makeInput("58"), host);
    // Part 10 of the split is row 11, C4H10, since part 0 also holds the header and dash.
    const QString c4h10 = host.pieces.at(0).split('\n').at(10);
    // Beside the direct sum's 58.0782, the report's C4H10 row is pinned at 58.0783, so a change in
    // either arithmetic shows.
    QCOMPARE(c4h10.left(14), QString("  11)  58.0783"));
    // 2.24 + 0.078 + 0.037 is exactly 2.355 in decimal, a half-way case that the test pins as
    // printed " 2.35".
    QCOMPARE(QString::fromStdString(engine::Format(
                 Val("1.120") * 2 + Val("0.0156") * 5 + Val("0.037") * 1, " ###.00")),
             QString(" 2.35"));
}

void TestRun::negativeCountLowersM2() {
    // A count of -1 prints no line and takes 32.40 off every M+2: compare with the same run
    // in which chlorine has no M+2 share.
    RecordingHost withShare;
    engine::calculate(makeInput("93", true, {"1=-1"}), withShare);
    RecordingHost withoutShare;
    // Count index 1 is table row 5, so "5,5=0" removes that element's M+2 share in the reference
    // run.
    engine::calculate(makeInput("93", true, {"1=-1"}, {"5,5=0"}), withoutShare);

    // A count of -1 prints no element line: the pieces are only the report and the empty closing
    // piece.
    QCOMPARE(withShare.pieces.size(), 2);
    QCOMPARE(withShare.pieces.at(1), QString());
    const QStringList lines = withShare.pieces.at(0).split(QRegularExpression("[\r\n]"));
    const QStringList reference = withoutShare.pieces.at(0).split(QRegularExpression("[\r\n]"));
    // The header shows 128, which is 93 plus the 35 that a count of +1 would take. header() ends
    // with character 13, which the split removed, hence chopped(1).
    QCOMPARE(lines.at(0), header("  128").chopped(1));
    QCOMPARE(lines.size(), reference.size());
    // Requiring more than 10 lines ensures the loop below checks real rows, not an empty report.
    QVERIFY(lines.size() > 10);
    // Skips the header, the dash and the empty part after the last line feed.
    for (int i = 2; i < lines.size() - 1; ++i) {
        // Characters 0 to 32 hold the number, exact mass, counts and M+1, and the last 5 hold the
        // RDB. Only the 7-character M+2 field from character 33 may differ.
        QCOMPARE(lines[i].left(33), reference[i].left(33));
        QCOMPARE(lines[i].right(5), reference[i].right(5));
        const double lowered = lines[i].mid(33, 7).toDouble() - reference[i].mid(33, 7).toDouble();
        // Both M+2 values are rounded to two places, so the difference may stray from -32.40 by up
        // to 0.01.
        QVERIFY2(qAbs(lowered + 32.40) <= 0.0100001, qPrintable(lines[i]));
    }
}

void TestRun::nitrogenRuleReadAfresh() {
    // Ticked from the fourth candidate on: the first three rows stay, later ones need a whole
    // RDB, and the box as it stands after the enumeration decides the line in front.
    RecordingHost host;
    // The host answers unticked for queries 0 to 2 and ticked from query 3 on. So rows 1 to 3 are
    // kept as they come, and later ones need a whole RDB: rows 4, 6, 8, 10 and 11.
    host.ruleTickedFromQuery = 3;
    engine::calculate(makeInput("58"), host);
    QCOMPARE(host.pieces, (QStringList{RuleApplied, report58({1, 2, 3, 4, 6, 8, 10, 11}), ""}));
    // The query count is pinned so that any change in how often the box is read shows up.
    QCOMPARE(host.ruleQueries, 12);
}

void TestRun::yieldsOncePerPass_data() {
    QTest::addColumn<QString>("mass");
    QTest::addColumn<bool>("additional");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<qint64>("yields");

    // 13 table rows; then for mass 58 bounds 4, 3 and 4: 5 outer passes, 5 x 4 middle passes,
    // and 13 middle passes with mass left, each with 5 inner passes.
    QTest::newRow("mass 58") << "58" << false << QStringList{} << qint64(13 + 5 + 20 + 65);
    QTest::newRow("mass 58, nine additional elements")
        << "58" << true << QStringList{} << qint64(13 + 9 + 5 + 20 + 65);
    // At mass 1 each loop makes one pass: 13 + 1 + 1 + 1.
    QTest::newRow("mass 1: one pass of each loop")
        << "1" << false << QStringList{} << qint64(13 + 3);
    QTest::newRow("mass 0: the table only") << "0" << false << QStringList{} << qint64(13);
    // With additional elements on there is one yield per element, nine, even when no mass is left.
    QTest::newRow("mass 0, additional elements") << "0" << true << QStringList{} << qint64(13 + 9);
    // With row 2's unit mass 0, the outer and middle passes remain, 5 + 20, and no inner pass is
    // made.
    QTest::newRow("no inner pass when row 2 weighs nothing")
        << "58" << false << QStringList{"2,1=0"} << qint64(13 + 5 + 20);
    // With row 0's unit mass 0 not even the outer loop runs, so only the 13 table yields remain.
    QTest::newRow("no pass at all when row 0 weighs nothing")
        << "58" << false << QStringList{"0,1=0"} << qint64(13);
}

void TestRun::yieldsOncePerPass() {
    QFETCH(QString, mass);
    QFETCH(bool, additional);
    QFETCH(QStringList, cells);
    QFETCH(qint64, yields);

    RecordingHost host;
    engine::calculate(makeInput(mass, additional, {}, cells), host);
    // yields counts every call to yield, table reading included.
    QCOMPARE(host.yields, yields);
}

void TestRun::limitLineFollowsRows_data() {
    QTest::addColumn<bool>("rule");
    QTest::addColumn<qint64>("rowLimit");
    QTest::addColumn<qint64>("passLimit");
    QTest::addColumn<QStringList>("pieces");

    const qint64 passes = engine::DefaultPassLimit;
    const qint64 rows = engine::DefaultRowLimit;
    // The rows found before the limit print as usual. The limit line follows as its own piece,
    // before the empty closing piece.
    QTest::newRow("row limit 4")
        << false << qint64(4) << passes
        << QStringList{report58({1, 2, 3, 4}),
                       "Stopped early: more than 4 combinations; the first 4 are listed.", ""};
    // A limit equal to the rows found is not exceeded, so no limit line prints.
    QTest::newRow("row limit equal to the rows found")
        << false << qint64(11) << passes << QStringList{Report58, ""};
    // Limit 0 still prints the header and dash, with no rows under them.
    QTest::newRow("row limit 0")
        << false << qint64(0) << passes
        << QStringList{report58({}),
                       "Stopped early: more than 0 combinations; the first 0 are listed.", ""};
    QTest::newRow("row limit under the nitrogen rule")
        << true << qint64(2) << passes
        << QStringList{RuleApplied, report58({1, 4}),
                       "Stopped early: more than 2 combinations; the first 2 are listed.", ""};
    // The first row is found in pass 7 (outer, middle, five inner), the second in pass 12.
    QTest::newRow("pass limit 11")
        << false << rows << qint64(11)
        << QStringList{report58({1}),
                       "Stopped early: the search passed 11 trials; the combinations found so "
                       "far are listed.",
                       ""};
    // Pass limit 12 reaches the pass in which the second row is found, so two rows are listed.
    QTest::newRow("pass limit 12")
        << false << rows << qint64(12)
        << QStringList{report58({1, 2}),
                       "Stopped early: the search passed 12 trials; the combinations found so "
                       "far are listed.",
                       ""};
    // No row found before the limit: the line must not claim that any are listed.
    QTest::newRow("pass limit 0")
        << true << rows << qint64(0)
        << QStringList{RuleApplied, report58({}),
                       "Stopped early: the search passed 0 trials without finding a combination.",
                       ""};
    QTest::newRow("pass limit 6, just before the first row")
        << false << rows << qint64(6)
        << QStringList{report58({}),
                       "Stopped early: the search passed 6 trials without finding a combination.",
                       ""};
    // 90 is the pass total for mass 58 (5 + 20 + 65), so the search ends without stopping early.
    QTest::newRow("pass limit equal to the passes made")
        << false << rows << qint64(90) << QStringList{Report58, ""};
}

void TestRun::limitLineFollowsRows() {
    QFETCH(bool, rule);
    QFETCH(qint64, rowLimit);
    QFETCH(qint64, passLimit);
    QFETCH(QStringList, pieces);

    RecordingHost host;
    host.rule = rule;
    engine::RunInput input = makeInput("58");
    input.rowLimit = rowLimit;
    input.passLimit = passLimit;
    const engine::RunResult result = engine::calculate(input, host);
    QCOMPARE(host.pieces, pieces);
    // A normal run prints the report and the empty piece, plus RuleApplied when the rule is
    // ticked. Any extra piece is the limit line, which must come with stoppedEarly.
    QCOMPARE(result.stoppedEarly, pieces.size() > 2 + int(rule));
}

void TestRun::largeRunsStopEarly_data() {
    QTest::addColumn<QString>("mass");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QString>("massField");
    QTest::addColumn<QString>("limitLine");
    QTest::addColumn<bool>("anyRow");

    const QString rowLine = limitLine(engine::rowLimitMessage(engine::DefaultRowLimit));
    // The mass field keeps five characters, so 100000 shows as 00000.
    QTest::newRow("mass 100000") << "100000" << QStringList{} << "00000" << rowLine << true;
    // A carbon unit mass of 0.0000001 lets the search run into the default row limit.
    QTest::newRow("carbon almost weightless")
        << "1000" << QStringList{"0,1=0.0000001"} << " 1000" << rowLine << true;
    // When carbon's valence, column 3, is also set to 0, the pass limit is reached instead, with
    // rows already found.
    QTest::newRow("carbon almost weightless and without valence")
        << "1000" << QStringList{"0,1=0.0000001", "0,3=0"} << " 1000"
        << "Stopped early: the search passed 400000000 trials; the combinations found so far are "
           "listed."
        << true;
    // Hydrogen fills almost all of so large a mass, so every candidate's RDB is negative. The
    // mass field shows the last digits of the float 9200000267938955264.
    QTest::newRow("mass 9.2e18 finds nothing")
        << "9.2e18" << QStringList{} << "55264"
        << "Stopped early: the search passed 400000000 trials without finding a combination."
        << false;
}

void TestRun::largeRunsStopEarly() {
    QFETCH(QString, mass);
    QFETCH(QStringList, cells);
    QFETCH(QString, massField);
    QFETCH(QString, limitLine);
    QFETCH(bool, anyRow);

    RecordingHost host;
    const engine::RunResult result = engine::calculate(makeInput(mass, false, {}, cells), host);
    QVERIFY(result.stoppedEarly);
    QCOMPARE(result.rows > 0, anyRow);
    // Exactly three pieces: the report, the limit line and the empty closing piece.
    QCOMPARE(host.pieces.size(), 3);
    QVERIFY(host.pieces.at(0).startsWith(header(massField)));
    // Two 46-character header lines plus one 46-character line per listed row.
    QCOMPARE(host.pieces.at(0).size(), 2 * 46 + result.rows * 46);
    QVERIFY(result.rows <= engine::DefaultRowLimit);
    QCOMPARE(host.pieces.at(1), limitLine);
    QCOMPARE(host.pieces.at(2), QString());
}

void TestRun::limitMessages() {
    QCOMPARE(limitLine(engine::rowLimitMessage(1000000)),
             QString("Stopped early: more than 1000000 combinations; the first 1000000 are "
                     "listed."));
    // A second argument of 1 gives the "found so far" wording; 0 gives the "without finding"
    // wording.
    QCOMPARE(limitLine(engine::passLimitMessage(400000000, 1)),
             QString("Stopped early: the search passed 400000000 trials; the combinations "
                     "found so far are listed."));
    QCOMPARE(limitLine(engine::passLimitMessage(400000000, 0)),
             QString("Stopped early: the search passed 400000000 trials without finding a "
                     "combination."));
}

void TestRun::notANumberHasNoSign_data() {
    QTest::addColumn<bool>("additional");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<int>("fieldStart");
    QTest::addColumn<int>("fieldWidth");
    QTest::addColumn<QStringList>("fields");

    // Mass 58 still lists its 11 rows; rows 1 and 2 have no carbon, rows 2 and 5 no hydrogen.
    // An infinite share times a count of 0 is NaN, times a positive count infinite.
    const int exactMass = 5, exactMassWidth = 9, m2 = 33, percentWidth = 7;
    QStringList nanThenInf{"nan", "nan"};
    QStringList nanThenMinusInf = nanThenInf;
    for (int i = 0; i < 9; ++i) {
        nanThenInf << "inf";
        nanThenMinusInf << "-inf";
    }
    QTest::newRow("C exact mass 1e39")
        << false << QStringList{"0,2=1e39"} << exactMass << exactMassWidth << nanThenInf;
    QTest::newRow("C exact mass -1e39")
        << false << QStringList{"0,2=-1e39"} << exactMass << exactMassWidth << nanThenMinusInf;
    // Rows 2 and 5 have no hydrogen, so only they show nan.
    QTest::newRow("H exact mass 1e39")
        << false << QStringList{"1,2=1e39"} << exactMass << exactMassWidth
        << QStringList{"inf", "nan", "inf", "inf", "nan", "inf", "inf", "inf", "inf", "inf", "inf"};
    // M+1 squared overflows the float: infinity minus infinity in M+2 wherever there is carbon.
    QStringList pairsOverflow{"0.01", "0.21"};
    for (int i = 0; i < 9; ++i)
        pairsOverflow << "nan";
    QTest::newRow("C %(M+1)/M 1e20")
        << false << QStringList{"0,4=1e20"} << m2 << percentWidth << pairsOverflow;
    QTest::newRow("C %(M+2)/M 1e39")
        << false << QStringList{"0,5=1e39"} << m2 << percentWidth << nanThenInf;
    // An additional element with a count of 0 still enters the sums: every exact mass is NaN.
    QStringList allNan;
    for (int i = 0; i < 11; ++i)
        allNan << "nan";
    // Row 11 is X; its count of 0 multiplies an infinite exact mass into every row's sum.
    QTest::newRow("X exact mass 1e39, count 0")
        << true << QStringList{"11,2=1e39"} << exactMass << exactMassWidth << allNan;
}

void TestRun::notANumberHasNoSign() {
    QFETCH(bool, additional);
    QFETCH(QStringList, cells);
    QFETCH(int, fieldStart);
    QFETCH(int, fieldWidth);
    QFETCH(QStringList, fields);

    RecordingHost host;
    engine::calculate(makeInput("58", additional, {}, cells), host);
    QCOMPARE(host.pieces.size(), 2);
    const QString report = host.pieces.at(0);
    // No field may print as "-nan": not-a-number values are shown without a sign.
    QVERIFY(!report.contains("-nan"));
    QStringList lines = report.split(QRegularExpression("[\r\n]"));
    // Header, dash, 11 rows and the empty part after the last line feed.
    QCOMPARE(lines.size(), 2 + 11 + 1);
    QStringList shown;
    for (int i = 2; i < 13; ++i) {
        // Infinite and not-a-number values must not widen a line past 45 characters.
        QCOMPARE(lines[i].size(), 45);
        shown << lines[i].mid(fieldStart, fieldWidth).trimmed();
    }
    QCOMPARE(shown, fields);
}

QTEST_GUILESS_MAIN(TestRun)
#include "test_run.moc"

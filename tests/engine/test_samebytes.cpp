// The engine's fast report writer and the plain printf-per-field version of the same run
// (bench/naive.cpp) guard each other: given the same input, both must hand the results area
// the same bytes. First a table of chosen cases (the benchmark's, the limits, edited cells
// with infinite, not-a-number and huge values), then a seeded sweep over masses, options,
// counts and cells.

#include "naive.h"
#include "run.h"
#include "runinput.h"

#include <QTest>

#include <algorithm>
#include <array>
#include <random>

namespace {

// Everything a run hands out, in order, as the main window receives it: the new mass-field
// text, then every printed piece with the character 13 the output primitive adds.
class ByteHost final : public engine::RunHost {
public:
    explicit ByteHost(bool nitrogenRule) : m_nitrogenRule(nitrogenRule) {}
    void setMassText(const std::string &text) override { bytes += "FIELD " + text + "\n"; }
    bool nitrogenRule() override { return m_nitrogenRule; }
    void print(std::string_view text) override {
        bytes += text;
        bytes += '\r';
    }
    void yield() override {}

    std::string bytes;

private:
    bool m_nitrogenRule;
};

constexpr qint64 RowLimit = engine::DefaultRowLimit;
constexpr qint64 PassLimit = engine::DefaultPassLimit;

// The sweep's runs stay small, so that the plain version keeps the test within seconds even
// under the sanitizers; an edited unit mass near 0 reaches these limits instead of the
// program's.
constexpr qint64 SweepRowLimit = 3000;
constexpr qint64 SweepPassLimit = 200'000;
constexpr int SweepRuns = 300;
constexpr std::uint32_t SweepSeed = 20211228;

// Cell texts the sweep writes into the table: ordinary values, and values beyond the double
// range (Val gives infinity, whose product with a count of 0 is not a number) or large enough to
// overflow the float or the report's columns.
const char *const OrdinaryCells[] = {
    "0",       "1",     "2",     "3",      "4",      "12",    "14",     "0.5",
    "-1",      "-2.5",  "0.125", "-0.005", "0.0049", "1.120", "0.0156", "99.9951",
    "12.0000", "1e-45", "5e-5",  "-0.0",   "abc",    "",      " 7 ",    "0.0000001",
};
const char *const ExtremeCells[] = {"1e400", "-1e400", "1e39", "-1e39",  "3e38",
                                    "1e30",  "1e17",   "9e15", "4.5e13", "1e12"};
const char *const Names[] = {"", "Q", "Zz", "Abc", "Long", "C", "H"};
const char *const CountTexts[] = {"0", "1", "2", "3", "-1", "-2", "1.9", "", "x", "-1e3"};

void addColumns() {
    QTest::addColumn<QString>("mass");
    QTest::addColumn<bool>("rule");
    QTest::addColumn<bool>("additional");
    QTest::addColumn<QStringList>("counts");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<qint64>("rowLimit");
    QTest::addColumn<qint64>("passLimit");
}

// Where the two outputs first part, with the text around it, so that a failure names the row
// and the field.
QString around(const std::string &bytes, std::size_t at) {
    const std::size_t start = at < 90 ? 0 : at - 90;
    return QString::fromStdString(bytes.substr(start, 180));
}

} // namespace

class TestSameBytes : public QObject {
    Q_OBJECT

private slots:
    void chosenCases_data();
    void chosenCases();
    void randomSweep_data();
    void randomSweep();

private:
    void compareFetchedRun();
};

void TestSameBytes::compareFetchedRun() {
    QFETCH(QString, mass);
    QFETCH(bool, rule);
    QFETCH(bool, additional);
    QFETCH(QStringList, counts);
    QFETCH(QStringList, cells);
    QFETCH(qint64, rowLimit);
    QFETCH(qint64, passLimit);

    engine::RunInput input = makeInput(mass, additional, counts, cells);
    input.rowLimit = rowLimit;
    input.passLimit = passLimit;
    ByteHost fast(rule);
    const engine::RunResult fastResult = engine::calculate(input, fast);
    ByteHost plain(rule);
    const engine::RunResult plainResult = bench::naiveCalculate(input, plain);

    const auto parted =
        std::mismatch(fast.bytes.begin(), fast.bytes.end(), plain.bytes.begin(), plain.bytes.end());
    const auto at = static_cast<std::size_t>(parted.first - fast.bytes.begin());
    QCOMPARE(around(fast.bytes, at), around(plain.bytes, at));
    QCOMPARE(fast.bytes.size(), plain.bytes.size());
    QCOMPARE(QString::fromStdString(fastResult.massText),
             QString::fromStdString(plainResult.massText));
    QCOMPARE(fastResult.rows, plainResult.rows);
    QCOMPARE(fastResult.stoppedEarly, plainResult.stoppedEarly);
}

void TestSameBytes::chosenCases_data() {
    addColumns();
    const QStringList none;

    // The benchmark's cases: the two versions timed against each other must print alike.
    QTest::newRow("mass 3000") << "3000" << false << false << none << none << RowLimit << PassLimit;
    QTest::newRow("mass 2000, nitrogen rule")
        << "2000" << true << false << none << none << RowLimit << PassLimit;
    QTest::newRow("mass 93, one chlorine less")
        << "93" << false << true << QStringList{"1=-1"} << none << RowLimit << PassLimit;
    QTest::newRow("mass 500, two I and one P")
        << "500" << false << true << QStringList{"4=2", "6=1"} << none << RowLimit << PassLimit;
    QTest::newRow("mass 400, negative exact mass and M+1")
        << "400" << false << false << none << QStringList{"0,2=-12.5", "3,4=-0.0049"} << RowLimit
        << PassLimit;

    // The limits: where each stops, and the line each prints.
    QTest::newRow("row limit 0") << "58" << false << false << none << none << qint64(0)
                                 << PassLimit;
    QTest::newRow("row limit 4") << "58" << false << false << none << none << qint64(4)
                                 << PassLimit;
    QTest::newRow("row limit equal to the rows found")
        << "58" << false << false << none << none << qint64(11) << PassLimit;
    QTest::newRow("row limit under the nitrogen rule")
        << "58" << true << false << none << none << qint64(2) << PassLimit;
    QTest::newRow("pass limit 0") << "58" << true << false << none << none << RowLimit << qint64(0);
    QTest::newRow("pass limit 11")
        << "58" << false << false << none << none << RowLimit << qint64(11);
    QTest::newRow("pass limit equal to the passes made")
        << "58" << false << false << none << none << RowLimit << qint64(90);
    QTest::newRow("row limit of a large mass")
        << "100000" << false << false << none << none << qint64(20000) << PassLimit;
    QTest::newRow("carbon almost weightless, row limit")
        << "1000" << false << false << none << QStringList{"0,1=0.0000001"} << qint64(5000)
        << PassLimit;
    QTest::newRow("carbon almost weightless and without valence, pass limit")
        << "1000" << false << false << none << QStringList{"0,1=0.0000001", "0,3=0"} << RowLimit
        << qint64(2'000'000);
    QTest::newRow("mass 1e18, pass limit")
        << "1e18" << false << false << none << none << RowLimit << qint64(1'000'000);

    // Masses that leave nothing to enumerate, and masses read from odd texts.
    for (const char *text :
         {"0", "-5", "", "abc", "1e30", "1e400", "1", "2", "3", "58.7", " 58 Da"})
        QTest::addRow("mass \"%s\"", text)
            << text << false << false << none << none << RowLimit << PassLimit;
    QTest::newRow("mass 1000: row numbers past four digits")
        << "1000" << false << false << none << none << RowLimit << PassLimit;
    QTest::newRow("names of other lengths")
        << "300" << false << false << none << QStringList{"0,0=Cl", "1,0=Carbon", "2,0="}
        << RowLimit << PassLimit;
    QTest::newRow("additional elements take the whole mass")
        << "79" << true << true << QStringList{"2=1"} << none << RowLimit << PassLimit;

    // Edited cells whose values are infinite, not a number, or too large for a column or for a
    // float; and values that round exactly half-way.
    QTest::newRow("carbon exact mass infinite: NaN where no carbon")
        << "120" << false << false << none << QStringList{"0,2=1e400"} << RowLimit << PassLimit;
    QTest::newRow("exact masses of opposite infinities")
        << "120" << false << false << none << QStringList{"0,2=1e400", "1,2=-1e400"} << RowLimit
        << PassLimit;
    QTest::newRow("M+1 infinite, so M+2 is not a number")
        << "120" << false << false << none << QStringList{"1,4=1e400"} << RowLimit << PassLimit;
    QTest::newRow("M+2 of opposite infinities")
        << "120" << false << false << none << QStringList{"0,5=1e400", "3,5=-1e400"} << RowLimit
        << PassLimit;
    QTest::newRow("valence infinite")
        << "120" << false << false << none << QStringList{"2,3=1e400"} << RowLimit << PassLimit;
    QTest::newRow("exact mass beyond the float range")
        << "120" << false << false << none << QStringList{"3,2=1e39", "2,2=-1e39"} << RowLimit
        << PassLimit;
    QTest::newRow("exact mass near the float maximum")
        << "120" << false << false << none << QStringList{"0,2=3e38"} << RowLimit << PassLimit;
    QTest::newRow("exact mass 1e30")
        << "120" << false << false << none << QStringList{"1,2=1e30"} << RowLimit << PassLimit;
    QTest::newRow("M+1 and M+2 on both sides of where the fast digits stop")
        << "120" << false << false << none << QStringList{"0,4=9.99e12", "1,5=4.5e13"} << RowLimit
        << PassLimit;
    QTest::newRow("M+2 wider than its column")
        << "120" << false << false << none << QStringList{"1,5=1e12"} << RowLimit << PassLimit;
    QTest::newRow("RDB wider than its column")
        << "120" << false << false << none << QStringList{"1,3=1e6"} << RowLimit << PassLimit;
    QTest::newRow("half-way values and negative zero")
        << "200" << false << false << none
        << QStringList{"0,4=0.125", "1,4=-0.005", "2,5=0.0049", "3,4=-0.0"} << RowLimit
        << PassLimit;
    QTest::newRow("additional elements with huge and infinite values")
        << "150" << true << true << QStringList{"0=1", "7=2", "8=1"}
        << QStringList{"11,2=1e30", "11,4=1e400", "12,5=-1e39", "12,3=1e400"} << RowLimit
        << PassLimit;
    QTest::newRow("huge additional count") << "150" << false << true << QStringList{"7=1e15"}
                                           << QStringList{"11,4=0.001"} << RowLimit << PassLimit;
}

void TestSameBytes::chosenCases() {
    compareFetchedRun();
}

void TestSameBytes::randomSweep_data() {
    addColumns();
    std::mt19937 random(SweepSeed);
    const auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };
    const auto pick = [&random](const auto &texts) {
        return QString::fromUtf8(
            texts[std::uniform_int_distribution<std::size_t>(0, std::size(texts) - 1)(random)]);
    };
    const auto number = [&random](int low, int high) {
        return std::uniform_int_distribution<int>(low, high)(random);
    };

    for (int run = 0; run < SweepRuns; ++run) {
        // Mostly masses of a few hundred rows at most, now and then a text that is no plain
        // whole number.
        QString mass = QString::number(number(1, 500));
        if (chance(0.1))
            mass = pick(std::array{"0", "-7", "", "58.9", " 77 u", "1e2", "abc", "2e1"});
        const bool rule = chance(0.5);
        const bool additional = chance(0.5);

        QStringList counts;
        for (int k = 0; k < 9; ++k)
            if (chance(0.25)) counts << QString::number(k) + u'=' + pick(CountTexts);

        QStringList cells;
        const int edits = chance(0.6) ? number(1, 4) : 0;
        for (int e = 0; e < edits; ++e) {
            // Mostly the base rows, which every run reads.
            const int row = chance(0.7) ? number(0, 3) : number(4, 12);
            const int column = number(0, 5);
            QString text;
            if (column == 0)
                text = pick(Names);
            else if (chance(0.35)) {
                const double value = number(-2000, 20000) / 100.0;
                text = QString::number(value, 'f', number(0, 6));
            } else if (chance(0.35))
                text = pick(ExtremeCells);
            else
                text = pick(OrdinaryCells);
            cells << QStringLiteral("%1,%2=%3").arg(row).arg(column).arg(text);
        }
        QTest::addRow("sweep %d", run)
            << mass << rule << additional << counts << cells << SweepRowLimit << SweepPassLimit;
    }
}

void TestSameBytes::randomSweep() {
    compareFetchedRun();
}

QTEST_GUILESS_MAIN(TestSameBytes)
#include "test_samebytes.moc"

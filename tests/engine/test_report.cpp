/*
 * Checks the report's column formatting. Align fits a float into a field exactly as wide as its
 * pattern, aright right-justifies a name in a width, and headerLine and dashLine build the
 * fixed-width header lines. The row test compares appendRow's whole-row writer with a
 * concatenation of align calls over ordinary, tied, oversized, non-finite and denormal values. So
 * any change to one of the two must keep their output equal.
 */
#include "report.h"

#include <QTest>

#include <cmath>
#include <limits>

namespace {

QString text(const std::string &value) {
    return QString::fromStdString(value);
}

constexpr float Infinity = std::numeric_limits<float>::infinity();
constexpr float NotANumber = std::numeric_limits<float>::quiet_NaN();

} // namespace

class TestReport : public QObject {
    Q_OBJECT

private slots:
    void align_data();
    void align();
    void aright_data();
    void aright();
    void headerAndDashLines_data();
    void headerAndDashLines();
    void rowMatchesFieldByField_data();
    void rowMatchesFieldByField();
    void notANumberHasNoSign();
};

void TestReport::align_data() {
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<float>("value");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("row number") << "####)" << 1.0f << "   1)";
    QTest::newRow("exact mass") << " ###.0000" << 58.02791f << "  58.0279";
    QTest::newRow("count") << " ##" << 10.0f << " 10";
    QTest::newRow("percent below one") << " ###.00" << 0.5f << "   0.50";
    QTest::newRow("rdb zero") << " ##.0" << 0.0f << "  0.0";
    QTest::newRow("mass left") << "-####" << 58.0f << "   58";
    QTest::newRow("negative mass left") << "-####" << -5.0f << "   -5";
    QTest::newRow("negative percent") << " ###.00" << -32.39f << " -32.39";
    // The minus vanishes when the value rounds to zero at the pattern's places, so the field reads
    // as a plain zero.
    QTest::newRow("negative rounding to zero") << " ###.00" << -0.001f << "   0.00";
    // Too long for the field: the leading characters go, the width stays.
    QTest::newRow("count cut on the left") << " ##" << 1234.0f << "234";
    QTest::newRow("row number cut on the left") << "####)" << 123456.0f << "3456)";
    // The cut keeps the rightmost characters, so a long negative loses its minus first. -12345
    // under "-####" formats as six characters, "-12345", and only the last five are kept.
    QTest::newRow("mass cut loses its sign") << "-####" << -12345.0f << "12345";
    QTest::newRow("exact mass cut") << " ###.0000" << 123456.0f << "3456.0000";
    // The value is a float: 0.125 is exact and ties to even, 2.355 is slightly above.
    QTest::newRow("float tie to even") << " ###.00" << 0.125f << "   0.12";
    QTest::newRow("float just above the half") << " ###.00" << 2.355f << "   2.36";
    // 16777217 is 2^24 + 1, which a float cannot hold. It becomes 16777216, and the cut leaves
    // "7216)".
    QTest::newRow("whole number beyond 2^24") << "####)" << 16777217.0f << "7216)";
    // clang-format on
}

void TestReport::align() {
    QFETCH(QString, pattern);
    QFETCH(float, value);
    QFETCH(QString, expected);
    QCOMPARE(text(engine::align(pattern.toStdString(), value)), expected);
}

void TestReport::aright_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<float>("width");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("one letter") << "C" << 3.0f << "  C";
    QTest::newRow("two letters") << "Cl" << 3.0f << " Cl";
    QTest::newRow("six letters keep the last three") << "Carbon" << 3.0f << "bon";
    QTest::newRow("empty") << "" << 3.0f << "   ";
    // The float width is truncated, so 3.9 acts as 3.
    QTest::newRow("width truncated") << "C" << 3.9f << "  C";
    QTest::newRow("letters beyond ASCII count once") << QString::fromUtf8("µg") << 3.0f
                                                     << QString::fromUtf8(" µg");
    // clang-format on
}

void TestReport::aright() {
    QFETCH(QString, name);
    QFETCH(float, width);
    QFETCH(QString, expected);
    QCOMPARE(QString::fromStdString(engine::aright(name.toStdString(), width)), expected);
}

void TestReport::headerAndDashLines_data() {
    QTest::addColumn<qint64>("mass");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("built-in names")
        << qint64(58) << QStringList{"C", "H", "N", "O"}
        << "    MASS    58  C  H  N  O    M+1    M+2  RDB\r";
    QTest::newRow("edited names")
        << qint64(15) << QStringList{"Cl", "Carbon", "", "O"}
        << "    MASS    15 Clbon     O    M+1    M+2  RDB\r";
    // The mass field is five characters wide, so the six-digit 100000 keeps only its last five
    // digits.
    QTest::newRow("mass too wide for its field")
        << qint64(100000) << QStringList{"C", "H", "N", "O"}
        << "    MASS 00000  C  H  N  O    M+1    M+2  RDB\r";
    // clang-format on
}

void TestReport::headerAndDashLines() {
    QFETCH(qint64, mass);
    QFETCH(QStringList, names);
    QFETCH(QString, expected);
    const std::string header =
        engine::headerLine(mass, names[0].toStdString(), names[1].toStdString(),
                           names[2].toStdString(), names[3].toStdString());
    QCOMPARE(text(header), expected);
    // The header is one row width plus its line end, so its columns line up with the rows
    // appendRow writes.
    QCOMPARE(header.size(), std::size_t(engine::RowWidth + 1));
    const std::string dash(engine::dashLine());
    QCOMPARE(text(dash), QString("   ----------- -- -- -- --   ----   ----  ---\r"));
}

void TestReport::rowMatchesFieldByField_data() {
    QTest::addColumn<qint64>("k");
    QTest::addColumn<float>("exactMass");
    QTest::addColumn<qint64>("count");
    QTest::addColumn<float>("percent");
    QTest::addColumn<float>("rdb");

    // clang-format off
    QTest::newRow("ordinary") << qint64(10) << 58.0419f << qint64(6) << 3.49f << 1.0f;
    QTest::newRow("ties and zeros") << qint64(0) << 0.03125f << qint64(0) << 0.125f << 0.25f;
    QTest::newRow("negatives") << qint64(-3) << -12.5f << qint64(-7) << -0.004f << -0.05f;
    QTest::newRow("too wide") << qint64(123456) << 98765.4321f << qint64(4321) << 12345.678f
                              << 987.65f;
    // The count 9007199254740993 is 2^53 + 1. The expected side casts it to float, so the row
    // writer must round it the same way.
    QTest::newRow("beyond 2^24") << qint64(16777217) << 3e9f << qint64(9007199254740993)
                                 << 1e12f << 1e20f;
    QTest::newRow("huge") << qint64(std::numeric_limits<qint64>::max()) << 3e38f
                          << qint64(std::numeric_limits<qint64>::min()) << -3e38f << 1e30f;
    QTest::newRow("not finite") << qint64(1) << Infinity << qint64(2) << -Infinity
                                << std::numeric_limits<float>::quiet_NaN();
    QTest::newRow("not a number with the sign bit")
        << qint64(1) << std::copysign(NotANumber, -1.0f) << qint64(2)
        << std::copysign(NotANumber, -1.0f) << std::copysign(NotANumber, -1.0f);
    // The denormal and the smallest normal float round to zero at every place count, so both paths
    // must drop the minus of the negative one.
    QTest::newRow("smallest float") << qint64(1) << std::numeric_limits<float>::denorm_min()
                                    << qint64(1) << -std::numeric_limits<float>::denorm_min()
                                    << std::numeric_limits<float>::min();
    // clang-format on
}

// The row writer takes a shortcut for speed; it must give exactly the text that the column
// formatter gives field by field.
void TestReport::rowMatchesFieldByField() {
    QFETCH(qint64, k);
    QFETCH(float, exactMass);
    QFETCH(qint64, count);
    QFETCH(float, percent);
    QFETCH(float, rdb);

    std::string row;
    engine::appendRow(
        row, engine::ReportRow{k, exactMass, {count, count + 1, 0, count}, percent, -percent, rdb},
        "\n");
    const std::string expected =
        engine::align("####)", static_cast<float>(k)) + engine::align(" ###.0000", exactMass) +
        engine::align(" ##", static_cast<float>(count)) +
        engine::align(" ##", static_cast<float>(count + 1)) + engine::align(" ##", 0.0f) +
        engine::align(" ##", static_cast<float>(count)) + engine::align(" ###.00", percent) +
        engine::align(" ###.00", -percent) + engine::align(" ##.0", rdb) + "\n";
    QCOMPARE(text(row), text(expected));
    // Each row is RowWidth characters plus its line end, whatever the values.
    QCOMPARE(row.size(), std::size_t(engine::RowWidth + 1));
}

// A NaN field reads "nan" in the row writer, whichever its sign bit; infinities keep theirs.
void TestReport::notANumberHasNoSign() {
    const float signedNaN = std::copysign(NotANumber, -1.0f);
    QVERIFY(std::signbit(signedNaN));
    std::string row;
    engine::appendRow(
        row, engine::ReportRow{1, signedNaN, {0, 1, 0, 0}, NotANumber, signedNaN, -Infinity}, "\n");
    // NaN prints as a bare "nan" right-justified in its field, whatever its sign bit. The
    // -Infinity in the rdb field keeps its minus and reads " -inf".
    QCOMPARE(text(row), QString("   1)      nan  0  1  0  0    nan    nan -inf\n"));
}

QTEST_GUILESS_MAIN(TestReport)
#include "test_report.moc"

/*
 * Table-driven checks of the engine's number helpers. Val reads a double from the start of a text,
 * Str writes a 64-bit integer, t64 turns a double into a 64-bit integer, and Format writes a
 * double through a pattern of # marks, a point, zeros and literal characters. Each _data slot
 * lists named cases, and the slot of the same name runs every case. Doubles are compared through
 * exactText, so a result that differs in its last bit fails its row.
 */
#include "exacttext.h"
#include "numbers.h"

#include <QTest>

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

QString text(const std::string &value) {
    return QString::fromStdString(value);
}

constexpr double Infinity = std::numeric_limits<double>::infinity();
constexpr double NotANumber = std::numeric_limits<double>::quiet_NaN();

} // namespace

class TestNumbers : public QObject {
    Q_OBJECT

private slots:
    void val_data();
    void val();
    void str_data();
    void str();
    void t64_data();
    void t64();
    void format_data();
    void format();
};

void TestNumbers::val_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected"); // the double, as its shortest exact text

    // clang-format off
    QTest::newRow("whole number") << "58" << "58";
    QTest::newRow("fraction is kept") << "58.7" << "58.7";
    QTest::newRow("leading blanks") << " \t 12" << "12";
    QTest::newRow("plus sign and no integer digits") << "+.5" << "0.5";
    QTest::newRow("minus sign") << "-5" << "-5";
    QTest::newRow("exponent") << "-3.25e2" << "-325";
    QTest::newRow("capital exponent with sign") << "15E-1" << "1.5";
    QTest::newRow("text after the number is ignored") << "42 Da" << "42";
    QTest::newRow("exponent without digits is not part of it") << "7e" << "7";
    QTest::newRow("exponent sign without digits") << "7e+" << "7";
    QTest::newRow("trailing point") << "3." << "3";
    QTest::newRow("comma is no decimal point") << "1,5" << "1";
    QTest::newRow("empty") << "" << "0";
    QTest::newRow("letters") << "abc" << "0";
    QTest::newRow("point alone") << "." << "0";
    QTest::newRow("sign alone") << "-" << "0";
    // A sign must be followed directly by a digit or a point. With a blank between them nothing is
    // read, and the value is 0.
    QTest::newRow("blank between sign and digits") << "- 5" << "0";
    // Unlike strtod, Val accepts neither hexadecimal nor the words inf and nan, so each of these
    // rows gives 0.
    QTest::newRow("hexadecimal is not read") << "0x1A" << "0";
    QTest::newRow("inf is not a number here") << "inf" << "0";
    QTest::newRow("nan is not a number here") << "nan" << "0";
    // 1e30 exceeds the float range but is kept as a double. Only overflow beyond double gives an
    // infinity, carrying the text's sign, and underflow below the smallest double gives 0.
    QTest::newRow("beyond float, within double") << "1e30" << "1e+30";
    QTest::newRow("beyond double") << "1e400" << "inf";
    QTest::newRow("beyond double, negative") << "-1e400" << "-inf";
    // Overflow is judged on the whole value and not on the written exponent alone: 123456789e305
    // is about 1.2e313.
    QTest::newRow("beyond double with many digits") << "123456789e305" << "inf";
    QTest::newRow("below the smallest double") << "1e-400" << "0";
    QTest::newRow("tiny but representable") << "0.000000001" << "1e-09";
    QTest::newRow("many leading zeros") << "0000012.5000" << "12.5";
    // clang-format on
}

void TestNumbers::val() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(exactText(engine::Val(input.toStdString())), expected);
}

void TestNumbers::str_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("zero") << qint64(0) << "0";
    QTest::newRow("positive") << qint64(58) << "58";
    QTest::newRow("negative") << qint64(-5) << "-5";
    QTest::newRow("most negative") << std::numeric_limits<qint64>::min()
                                   << "-9223372036854775808";
    QTest::newRow("most positive") << std::numeric_limits<qint64>::max()
                                   << "9223372036854775807";
    // clang-format on
}

void TestNumbers::str() {
    QFETCH(qint64, value);
    QFETCH(QString, expected);
    QCOMPARE(text(engine::Str(value)), expected);
}

void TestNumbers::t64_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");
    // clang-format off
    QTest::newRow("fraction truncated") << 58.7 << "58";
    QTest::newRow("negative fraction toward zero") << -58.7 << "-58";
    QTest::newRow("between -1 and 0") << -0.5 << "0";
    // This value is 2^63 - 1024, the largest double below 2^63, and it converts exactly.
    QTest::newRow("largest double below 2^63") << 9223372036854774784.0 << "9223372036854774784";
    // Any value outside the qint64 range, infinity and NaN alike, yields the most negative qint64,
    // even for large positive input.
    QTest::newRow("2^63 is out of range") << 9223372036854775808.0 << "-9223372036854775808";
    QTest::newRow("-2^63 is in range") << -9223372036854775808.0 << "-9223372036854775808";
    QTest::newRow("1e30") << 1e30 << "-9223372036854775808";
    QTest::newRow("-1e30") << -1e30 << "-9223372036854775808";
    QTest::newRow("infinity") << Infinity << "-9223372036854775808";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN()
                                  << "-9223372036854775808";
    // clang-format on
}

void TestNumbers::t64() {
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(text(engine::Str(engine::t64(value))), expected);
}

void TestNumbers::format_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<QString>("expected");

    // clang-format off
    QTest::newRow("leading zero below one") << 0.5 << " ###.00" << " 0.50";
    QTest::newRow("zero keeps one digit") << 0.0 << " ##" << " 0";
    QTest::newRow("zero with places") << 0.0 << " ##.0" << " 0.0";
    QTest::newRow("places are padded") << 2.0 << " ###.0000" << " 2.0000";
    QTest::newRow("integer part grows") << 12345.0 << " ##" << " 12345";
    QTest::newRow("integer part grows with places") << 123456.5 << " ###.00" << " 123456.50";
    QTest::newRow("literal text after") << 7.0 << "####)" << "7)";
    QTest::newRow("negative after the literal") << -32.39 << " ###.00" << " -32.39";
    QTest::newRow("minus prefix, positive") << 58.0 << "-####" << "58";
    QTest::newRow("minus prefix, negative") << -5.0 << "-####" << "-5";
    // A value that rounds to zero at the chosen places prints with no minus sign, as does -0.0
    // itself. Only a nonzero rounded result keeps its sign.
    QTest::newRow("negative that rounds to zero") << -0.004 << " ###.00" << " 0.00";
    QTest::newRow("negative zero") << -0.0 << " ##.0" << " 0.0";
    QTest::newRow("negative zero, minus prefix") << -0.4 << "-####" << "0";
    QTest::newRow("negative that rounds away from zero") << -0.006 << " ###.00" << " -0.01";
    // Exact binary halves go to the even neighbour, as printf does.
    QTest::newRow("tie to even, down") << 0.125 << " ###.00" << " 0.12";
    QTest::newRow("tie to even, up") << 0.375 << " ###.00" << " 0.38";
    QTest::newRow("tie to even whole, down") << 2.5 << " ##" << " 2";
    QTest::newRow("tie to even whole, up") << 3.5 << " ##" << " 4";
    QTest::newRow("tie at four places") << 0.03125 << " ###.0000" << " 0.0312";
    // 0.005 in binary lies just above the half, 2.675 just below: the binary value decides.
    QTest::newRow("binary value above the half") << 0.005 << " ###.00" << " 0.01";
    QTest::newRow("binary value below the half") << 2.675 << " ###.00" << " 2.67";
    // As a double, 58.07825 lies just below the half at four places and rounds down. The float
    // result 58.078250885009765625 lies above it and rounds up, so the printed mass depends on the
    // type that produced it.
    QTest::newRow("C4H10 summed in doubles") << 58.07825 << " ###.0000" << " 58.0782";
    QTest::newRow("C4H10 as the float result") << 58.078250885009765625 << " ###.0000"
                                               << " 58.0783";
    // Large values print as all their digits, never in exponent form.
    QTest::newRow("large value") << 1e20 << " ##" << " 100000000000000000000";
    // Infinities and NaN print as inf and nan in place of the number, and the pattern's literal
    // characters stay around them.
    QTest::newRow("infinity") << Infinity << " ##" << " inf";
    QTest::newRow("negative infinity keeps its sign") << -Infinity << " ###.0000" << " -inf";
    QTest::newRow("not a number") << NotANumber << " ###.0000" << " nan";
    // 0 times infinity gives a NaN with the sign bit set on x86: still no minus sign.
    const double signedNaN = std::copysign(NotANumber, -1.0);
    QTest::newRow("not a number with the sign bit") << signedNaN << " ###.00" << " nan";
    // A minus prefix in the pattern adds no minus to a NaN, even with its sign bit set.
    QTest::newRow("not a number, minus prefix") << signedNaN << "-####" << "nan";
    QTest::newRow("not a number, literal after") << signedNaN << "####)" << "nan)";
    // A pattern with no # marks and no point produces no number, and it is returned unchanged.
    QTest::newRow("pattern without places") << 1.0 << "abc" << "abc";
    // clang-format on
}

void TestNumbers::format() {
    QFETCH(double, value);
    QFETCH(QString, pattern);
    QFETCH(QString, expected);
    QCOMPARE(text(engine::Format(value, pattern.toStdString())), expected);
}

QTEST_GUILESS_MAIN(TestNumbers)
#include "test_numbers.moc"

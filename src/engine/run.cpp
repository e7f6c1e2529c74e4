#include "run.h"

#include "numbers.h"
#include "report.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

namespace engine {

namespace {

// The five numbers of one table row as the run uses them: read by Val, rounded to float once.
struct Element {
    std::string name;
    float unitMass = 0;
    float exactMass = 0;
    float valence = 0;
    float m1Share = 0;
    float m2Share = 0;
};

float cellValue(const std::string &text) {
    return r32(Val(text));
}

// Sums over the additional elements, kept as floats like every stored result of the run.
struct AdditionalSums {
    float exactMass = 0;
    float m1 = 0;
    float m1Squares = 0;
    float m2 = 0;
    float rdb = 0;
};

enum class Ending { Complete, RowLimit, PassLimit };

// A report is mostly rows; room for this many is taken at once, and the text grows by
// doubling beyond it.
constexpr std::size_t InitialRowRoom = 4096;

// The report as it is built: plain memory grown with realloc, which for large blocks moves
// pages instead of copying them, so a report of tens of megabytes is never copied while it
// grows.
class ReportText {
public:
    explicit ReportText(std::size_t capacity)
        : m_data(static_cast<char *>(std::malloc(capacity))), m_capacity(capacity) {
        if (m_data == nullptr) throw std::bad_alloc();
    }
    ~ReportText() { std::free(m_data); }
    ReportText(const ReportText &) = delete;
    ReportText &operator=(const ReportText &) = delete;

    // Room for `count` more characters at the end; commit() then says how many were written.
    char *room(std::size_t count) {
        if (m_capacity - m_size < count) grow(m_size + count);
        return m_data + m_size;
    }
    void commit(const char *end) { m_size = static_cast<std::size_t>(end - m_data); }
    void append(std::string_view text) {
        char *out = room(text.size());
        std::memcpy(out, text.data(), text.size());
        commit(out + text.size());
    }
    std::string_view view() const { return {m_data, m_size}; }

private:
    void grow(std::size_t needed) {
        const std::size_t capacity = std::max(needed, 2 * m_capacity);
        char *data = static_cast<char *>(std::realloc(m_data, capacity));
        if (data == nullptr) throw std::bad_alloc();
        m_data = data;
        m_capacity = capacity;
    }

    char *m_data;
    std::size_t m_size = 0;
    std::size_t m_capacity;
};

// The nitrogen rule's test: D - t64(D) is 0. A value beyond the 64-bit range is never whole,
// since t64 makes it the most negative integer.
bool isWhole(float d) {
    return static_cast<double>(d) - static_cast<double>(t64(static_cast<double>(d))) == 0;
}

struct Enumerated {
    Ending ending = Ending::Complete;
    std::int64_t rows = 0;
};

// Every pass of every loop, outer, middle and inner alike, counts against one limit. Each loop
// asks before its pass; once the limit is used up the run ends with the rows found so far.
class PassCount {
public:
    PassCount(std::int64_t limit, Ending &ending) : m_limit(limit), m_ending(ending) {}

    // Takes one pass; true when none was left, and the run then ends at the pass limit.
    bool exhausted() {
        if (++m_passes <= m_limit) [[likely]]
            return false;
        m_ending = Ending::PassLimit;
        return true;
    }

private:
    std::int64_t m_passes = 0;
    const std::int64_t m_limit;
    Ending &m_ending;
};

// Appends one found combination; kept out of line so that the loops stay small.
[[gnu::noinline]] void appendFound(ReportText &report, std::int64_t k, float e, std::int64_t c0,
                                   std::int64_t c1, std::int64_t c2, std::int64_t c3, float p1,
                                   float p2, float d, std::string_view lineEnd) {
    char *out = report.room(static_cast<std::size_t>(RowWidth) + lineEnd.size());
    report.commit(writeRow(out, ReportRow{k, e, {c0, c1, c2, c3}, p1, p2, d}, lineEnd));
}

// The three nested loops over the counts of rows 0, 3 and 2, with row 1 taking the rest.
// Every value lives in a local so that the yield, an opaque call, cannot force it back to
// memory. Each expression keeps the written order of operations: a product that does not
// change within a loop is taken once outside it, which gives the same double, and a sum is
// only ever formed left to right.
Enumerated enumerate(const Element *base, const AdditionalSums &sums, std::int64_t massLeft,
                     const RunInput &input, RunHost &host, ReportText &report) {
    Enumerated result;
    const double mass = static_cast<double>(massLeft);
    const double u0 = base[0].unitMass, u2 = base[2].unitMass, u3 = base[3].unitMass;
    const double w0 = double(base[0].valence) - 2, w1 = double(base[1].valence) - 2,
                 w2 = double(base[2].valence) - 2, w3 = double(base[3].valence) - 2;
    const double x0 = base[0].exactMass, x1 = base[1].exactMass, x2 = base[2].exactMass,
                 x3 = base[3].exactMass;
    const double a0 = base[0].m1Share, a1 = base[1].m1Share, a2 = base[2].m1Share,
                 a3 = base[3].m1Share;
    const double b0 = base[0].m2Share, b1 = base[1].m2Share, b2 = base[2].m2Share,
                 b3 = base[3].m2Share;
    const double sumD = sums.rdb, sumX = sums.exactMass, sumA = sums.m1, sumAA = sums.m1Squares,
                 sumB = sums.m2;
    const std::int64_t top0 = t64(mass / u0);
    const std::int64_t top3 = t64(mass / u3);
    const std::int64_t top2 = t64(mass / u2);
    const std::int64_t rowLimit = input.rowLimit;
    const std::string_view lineEnd = input.lineEnd;
    PassCount passes(input.passLimit, result.ending);
    std::int64_t k = 0;

    // Each loop counts up with its test at the end of the body, so that a bound of INT64_MAX
    // cannot overflow the counter; a negative bound gives no pass.
    for (std::int64_t c0 = 0; top0 >= 0; ++c0) {
        if (passes.exhausted()) break;
        const double c0d = static_cast<double>(c0);
        const double left0 = mass - u0 * c0d;
        if (left0 >= 0 && top3 >= 0) {
            const double s0 = w0 * c0d;
            for (std::int64_t c3 = 0;; ++c3) {
                if (passes.exhausted()) break;
                const double c3d = static_cast<double>(c3);
                const double left03 = left0 - u3 * c3d;
                if (left03 >= 0 && top2 >= 0) {
                    const double s3 = w3 * c3d;
                    for (std::int64_t c2 = 0;; ++c2) {
                        if (passes.exhausted()) break;
                        const double c2d = static_cast<double>(c2);
                        const std::int64_t c1 = t64(left03 - u2 * c2d);
                        if (c1 >= 0) {
                            const double c1d = static_cast<double>(c1);
                            const double s = s0 + w1 * c1d + w2 * c2d + s3;
                            const float d = r32(s / 2 + 1 + sumD);
                            if (d >= 0 && !(host.nitrogenRule() && !isWhole(d))) {
                                const float e =
                                    r32(x0 * c0d + x1 * c1d + x2 * c2d + x3 * c3d + sumX);
                                const float p1 =
                                    r32(a0 * c0d + a1 * c1d + a2 * c2d + a3 * c3d + sumA);
                                const float sq = r32(a0 * (a0 * c0d) + a1 * (a1 * c1d) +
                                                     a2 * (a2 * c2d) + a3 * (a3 * c3d) + sumAA);
                                // The pairs of distinct M+1 atoms, first term of the M+2 sum.
                                const double pairs = (double(r32(double(p1) * double(p1))) / 100 -
                                                      double(sq) / 100) /
                                                     2;
                                const float p2 =
                                    r32(pairs + b0 * c0d + b1 * c1d + b2 * c2d + b3 * c3d + sumB);
                                if (k == rowLimit) {
                                    result.ending = Ending::RowLimit;
                                    break;
                                }
                                ++k;
                                appendFound(report, k, e, c0, c1, c2, c3, p1, p2, d, lineEnd);
                            }
                        }
                        host.yield();
                        if (c2 == top2) break;
                    }
                    if (result.ending != Ending::Complete) break;
                }
                host.yield();
                if (c3 == top3) break;
            }
            if (result.ending != Ending::Complete) break;
        }
        host.yield();
        if (c0 == top0) break;
    }
    result.rows = k;
    return result;
}

} // namespace

std::string rowLimitMessage(std::int64_t rowLimit) {
    return "Stopped early: more than " + Str(rowLimit) + " combinations; the first " +
           Str(rowLimit) + " are listed.";
}

std::string passLimitMessage(std::int64_t passLimit, std::int64_t rowsFound) {
    if (rowsFound == 0)
        return "Stopped early: the search passed " + Str(passLimit) +
               " trials without finding a combination.";
    return "Stopped early: the search passed " + Str(passLimit) +
           " trials; the combinations found so far are listed.";
}

RunResult calculate(const RunInput &input, RunHost &host) {
    RunResult result;

    // The table is read once, before anything is printed; the rest of the run uses this copy.
    std::vector<Element> elements;
    elements.reserve(input.table.size());
    for (const ElementRow &row : input.table) {
        elements.push_back(Element{row[0], cellValue(row[1]), cellValue(row[2]), cellValue(row[3]),
                                   cellValue(row[4]), cellValue(row[5])});
        host.yield();
    }

    std::int64_t mass = t64(Val(input.massText));
    result.massText = Str(mass);
    host.setMassText(result.massText);

    AdditionalSums sums;
    if (input.additionalElements) {
        for (std::size_t r = BaseElementCount; r < elements.size(); ++r) {
            const Element &element = elements[r];
            const std::size_t field = r - BaseElementCount;
            const std::int64_t count =
                t64(Val(field < input.countTexts.size() ? input.countTexts[field] : ""));
            const double c = static_cast<double>(count);
            mass = t64(static_cast<double>(mass) - double(element.unitMass) * c);
            sums.exactMass = r32(double(sums.exactMass) + double(element.exactMass) * c);
            sums.m1 = r32(double(sums.m1) + double(element.m1Share) * c);
            sums.m1Squares = r32(double(sums.m1Squares) +
                                 double(element.m1Share) * (double(element.m1Share) * c));
            sums.m2 = r32(double(sums.m2) + double(element.m2Share) * c);
            if (element.valence > 0)
                sums.rdb = r32(double(sums.rdb) + (double(element.valence) - 2) * c / 2);
            if (count > 0) host.print(Str(count) + " " + element.name);
            host.yield();
        }
    }

    if (elements.size() < static_cast<std::size_t>(BaseElementCount) || !(mass > 0)) {
        host.print("Insufficient mass remaining for C, H, N, or O.");
        host.print("");
        return result;
    }

    constexpr std::size_t HeaderAndDash = 2 * (static_cast<std::size_t>(RowWidth) + 1);
    ReportText report(HeaderAndDash + InitialRowRoom * (RowWidth + input.lineEnd.size()));
    report.append(
        headerLine(mass, elements[0].name, elements[1].name, elements[2].name, elements[3].name));
    report.append(dashLine());

    const Enumerated enumerated = enumerate(elements.data(), sums, mass, input, host, report);
    const Ending ending = enumerated.ending;
    result.rows = enumerated.rows;
    result.stoppedEarly = ending != Ending::Complete;

    if (host.nitrogenRule()) host.print("Nitrogen rule applied:");
    host.print(report.view());
    if (ending == Ending::RowLimit)
        host.print(rowLimitMessage(input.rowLimit));
    else if (ending == Ending::PassLimit)
        host.print(passLimitMessage(input.passLimit, result.rows));
    else if (result.rows == 0)
        host.print("There are no valid combinations.");
    host.print("");
    return result;
}

} // namespace engine

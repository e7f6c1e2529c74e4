#include "run.h"

#include "numbers.h"
#include "report.h"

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

float cellValue(const std::string &text) { return r32(Val(text)); }

// Sums over the additional elements, kept as floats like every stored result of the run.
struct AdditionalSums {
    float exactMass = 0;
    float m1 = 0;
    float m1Squares = 0;
    float m2 = 0;
    float rdb = 0;
};

enum class Ending { Complete, RowLimit, PassLimit };

// A report is mostly rows; room for this many is taken at once, and the string grows by
// doubling beyond it.
constexpr std::size_t InitialRowRoom = 4096;

class Enumeration {
public:
    Enumeration(const std::vector<Element> &elements, const AdditionalSums &sums,
                std::int64_t mass, const RunInput &input, RunHost &host, std::string &report)
        : m_host(host), m_report(report), m_lineEnd(input.lineEnd), m_rowLimit(input.rowLimit),
          m_passLimit(input.passLimit), m_mass(mass), m_sums(sums) {
        for (int r = 0; r < BaseElementCount; ++r)
            m_base[r] = elements[static_cast<std::size_t>(r)];
    }

    std::int64_t rows() const { return m_rows; }

    Ending run() {
        const Element &e0 = m_base[0];
        const Element &e2 = m_base[2];
        const Element &e3 = m_base[3];
        // The mass and counts enter the arithmetic as doubles; every operation below keeps the
        // written order, and a value becomes a float only where the run rounds it.
        const double mass = static_cast<double>(m_mass);
        const double u0 = e0.unitMass;
        const double u2 = e2.unitMass;
        const double u3 = e3.unitMass;
        const std::int64_t top0 = t64(mass / u0);
        const std::int64_t top3 = t64(mass / u3);
        const std::int64_t top2 = t64(mass / u2);

        if (top0 < 0)
            return Ending::Complete;
        // Counting up with a test at the end of the body keeps a bound of INT64_MAX from
        // overflowing the counter.
        for (std::int64_t c0 = 0;; ++c0) {
            if (++m_passes > m_passLimit)
                return Ending::PassLimit;
            if (mass - u0 * static_cast<double>(c0) >= 0 && top3 >= 0) {
                for (std::int64_t c3 = 0;; ++c3) {
                    if (++m_passes > m_passLimit)
                        return Ending::PassLimit;
                    if (mass - u0 * static_cast<double>(c0) - u3 * static_cast<double>(c3) >= 0 &&
                        top2 >= 0) {
                        for (std::int64_t c2 = 0;; ++c2) {
                            if (++m_passes > m_passLimit)
                                return Ending::PassLimit;
                            if (!candidate(c0, c3, c2))
                                return Ending::RowLimit;
                            m_host.yield();
                            if (c2 == top2)
                                break;
                        }
                    }
                    m_host.yield();
                    if (c3 == top3)
                        break;
                }
            }
            m_host.yield();
            if (c0 == top0)
                break;
        }
        return Ending::Complete;
    }

private:
    // One pass of the inner loop; false when the row it found is one too many.
    bool candidate(std::int64_t c0i, std::int64_t c3i, std::int64_t c2i) {
        const Element &e0 = m_base[0];
        const Element &e1 = m_base[1];
        const Element &e2 = m_base[2];
        const Element &e3 = m_base[3];
        const double mass = static_cast<double>(m_mass);
        const double c0 = static_cast<double>(c0i);
        const double c2 = static_cast<double>(c2i);
        const double c3 = static_cast<double>(c3i);

        const std::int64_t c1i = t64(mass - double(e0.unitMass) * c0 -
                                     double(e3.unitMass) * c3 - double(e2.unitMass) * c2);
        if (c1i < 0)
            return true;
        const double c1 = static_cast<double>(c1i);

        const double s = (double(e0.valence) - 2) * c0 + (double(e1.valence) - 2) * c1 +
                         (double(e2.valence) - 2) * c2 + (double(e3.valence) - 2) * c3;
        const float d = r32(s / 2 + 1 + double(m_sums.rdb));
        if (!(d >= 0))
            return true;
        if (m_host.nitrogenRule() &&
            static_cast<double>(d) - static_cast<double>(t64(static_cast<double>(d))) != 0)
            return true;

        const float e = r32(double(e0.exactMass) * c0 + double(e1.exactMass) * c1 +
                            double(e2.exactMass) * c2 + double(e3.exactMass) * c3 +
                            double(m_sums.exactMass));
        const float p1 = r32(double(e0.m1Share) * c0 + double(e1.m1Share) * c1 +
                             double(e2.m1Share) * c2 + double(e3.m1Share) * c3 +
                             double(m_sums.m1));
        const float sq = r32(double(e0.m1Share) * (double(e0.m1Share) * c0) +
                             double(e1.m1Share) * (double(e1.m1Share) * c1) +
                             double(e2.m1Share) * (double(e2.m1Share) * c2) +
                             double(e3.m1Share) * (double(e3.m1Share) * c3) +
                             double(m_sums.m1Squares));
        const float p2 =
            r32((double(r32(double(p1) * double(p1))) / 100 - double(sq) / 100) / 2 +
                double(e0.m2Share) * c0 + double(e1.m2Share) * c1 + double(e2.m2Share) * c2 +
                double(e3.m2Share) * c3 + double(m_sums.m2));

        if (m_rows == m_rowLimit)
            return false;
        ++m_rows;
        appendRow(m_report, ReportRow{m_rows, e, {c0i, c1i, c2i, c3i}, p1, p2, d}, m_lineEnd);
        return true;
    }

    RunHost &m_host;
    std::string &m_report;
    const std::string &m_lineEnd;
    const std::int64_t m_rowLimit;
    const std::int64_t m_passLimit;
    const std::int64_t m_mass;
    const AdditionalSums m_sums;
    Element m_base[BaseElementCount];
    std::int64_t m_rows = 0;
    std::int64_t m_passes = 0;
};

} // namespace

std::string rowLimitMessage(std::int64_t rowLimit) {
    return "Stopped early: more than " + Str(rowLimit) + " combinations; the first " +
           Str(rowLimit) + " are listed.";
}

std::string passLimitMessage(std::int64_t passLimit) {
    return "Stopped early: the search passed " + Str(passLimit) +
           " trials; the combinations found so far are listed.";
}

RunResult calculate(const RunInput &input, RunHost &host) {
    RunResult result;

    // The table is read once, before anything is printed; the rest of the run uses this copy.
    std::vector<Element> elements;
    elements.reserve(input.table.size());
    for (const ElementRow &row : input.table) {
        elements.push_back(Element{row[0], cellValue(row[1]), cellValue(row[2]),
                                   cellValue(row[3]), cellValue(row[4]), cellValue(row[5])});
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
            if (count > 0)
                host.print(Str(count) + " " + element.name);
            host.yield();
        }
    }

    if (elements.size() < static_cast<std::size_t>(BaseElementCount) || !(mass > 0)) {
        host.print("Insufficient mass remaining for C, H, N, or O.");
        host.print("");
        return result;
    }

    std::string report;
    report.reserve(2 * (RowWidth + 1) + InitialRowRoom * (RowWidth + input.lineEnd.size()));
    report += headerLine(mass, elements[0].name, elements[1].name, elements[2].name,
                         elements[3].name);
    report += dashLine();

    Enumeration enumeration(elements, sums, mass, input, host, report);
    const Ending ending = enumeration.run();
    result.rows = enumeration.rows();
    result.stoppedEarly = ending != Ending::Complete;

    if (host.nitrogenRule())
        host.print("Nitrogen rule applied:");
    host.print(report);
    if (ending == Ending::RowLimit)
        host.print(rowLimitMessage(input.rowLimit));
    else if (ending == Ending::PassLimit)
        host.print(passLimitMessage(input.passLimit));
    else if (result.rows == 0)
        host.print("There are no valid combinations.");
    host.print("");
    return result;
}

} // namespace engine

/*
 * Recomputes a run in the plainest form. It reads every table row into floats, subtracts each
 * additional element's mass from the target and totals their contributions, then walks counts of
 * rows 0, 3 and 2 in nested loops and takes row 1's count from whatever mass is left. Each
 * combination whose RDB passes the checks adds one formatted line to a single report string. The
 * host gets the mass text first, then one line per additional element with a positive count, an
 * optional nitrogen heading, the whole report as one piece, a limit or "none" line, and finally an
 * empty piece.
 */
#include "naive.h"

#include "numbers.h"

#include <cmath>
#include <cstdio>
#include <string>

namespace bench {

namespace {

// Splits the pattern at its first and last '#' or '0' into prefix, body and suffix, and uses the
// characters after the body's point as the number of decimals; e.g. " ###.0000" with 12.5 gives
// prefix " ", 4 decimals and " 12.5000". Unlike parsePattern it adds no leading zeros.
std::string naiveFormat(double value, const std::string &pattern) {
    const auto first = pattern.find_first_of("#0");
    const auto last = pattern.find_last_of("#0");
    std::string prefix = pattern.substr(0, first);
    if (prefix == "-") prefix = "";
    const std::string suffix = pattern.substr(last + 1);
    const std::string body = pattern.substr(first, last - first + 1);
    int decimals = 0;
    const auto point = body.find('.');
    if (point != std::string::npos) decimals = static_cast<int>(body.size() - point - 1);
    char buffer[512];
    // printf writes the sign bit of a NaN ("-nan"); the program writes every NaN as "nan".
    if (std::isnan(value)) value = std::fabs(value);
    std::snprintf(buffer, sizeof buffer, "%.*f", decimals, value);
    std::string text = buffer;
    // A value that rounds to zero loses its minus sign: "-0.00" becomes "0.00", because every
    // character after the sign is '0' or '.'.
    if (text[0] == '-' && text.find_first_not_of("0.", 1) == std::string::npos)
        text = text.substr(1);
    return prefix + text + suffix;
}

// Pads on the left with 14 spaces and keeps the rightmost pattern.size() characters, so the field
// is exactly as wide as the pattern; e.g. "####)" with 7 gives "   7)". Longer text is cut from
// the left.
std::string naiveAlign(const std::string &pattern, float value) {
    const std::string text = std::string(14, ' ') + naiveFormat(value, pattern);
    return text.substr(text.size() - pattern.size());
}

// Right-aligns text in a field of the given width, e.g. "C" at width 3 gives "  C". If the width
// is at least the padded length, the whole padded text comes back.
std::string naiveAright(const std::string &text, float width) {
    const std::string padded = std::string(6, ' ') + text;
    const auto w = static_cast<std::size_t>(width);
    return w >= padded.size() ? padded : padded.substr(padded.size() - w);
}

// The fields follow the table columns 1 to 5 in order: u is unit mass, x exact mass, v valence, a
// %(M+1)/M, and b %(M+2)/M.
struct Element {
    std::string name;
    float u, x, v, a, b;
};

} // namespace

engine::RunResult naiveCalculate(const engine::RunInput &input, engine::RunHost &host) {
    using engine::r32;
    using engine::t64;
    using engine::Val;
    engine::RunResult result;
    std::vector<Element> el;
    for (const auto &row : input.table) {
        el.push_back({row[0], r32(Val(row[1])), r32(Val(row[2])), r32(Val(row[3])),
                      r32(Val(row[4])), r32(Val(row[5]))});
        host.yield();
    }
    // m is the integer target mass; from here on it is the mass still to be filled.
    std::int64_t m = t64(Val(input.massText));
    result.massText = engine::Str(m);
    host.setMassText(result.massText);
    float sx = 0, sa = 0, saa = 0, sb = 0, sd = 0;
    if (input.additionalElements) {
        // Row r is additional element r - 4. A missing count text reads as "", which Val turns
        // into 0.
        for (std::size_t r = 4; r < el.size(); ++r) {
            const std::size_t k = r - 4;
            const std::int64_t c = t64(Val(k < input.countTexts.size() ? input.countTexts[k] : ""));
            const double cd = double(c);
            // Each additional atom takes its unit mass off the target and adds to the exact-mass,
            // M+1, M+1-squared and M+2 sums. sd adds (valence - 2) / 2 per atom, but only for a
            // positive valence; e.g. 2 Cl adds (1 - 2) * 2 / 2 = -1.
            m = t64(double(m) - el[r].u * cd);
            sx = r32(sx + el[r].x * cd);
            sa = r32(sa + el[r].a * cd);
            saa = r32(saa + el[r].a * (el[r].a * cd));
            sb = r32(sb + el[r].b * cd);
            if (el[r].v > 0) sd = r32(sd + (double(el[r].v) - 2) * cd / 2);
            if (c > 0) host.print(engine::Str(c) + " " + el[r].name);
            host.yield();
        }
    }
    const double md = double(m);
    const std::int64_t top0 = t64(md / el[0].u), top3 = t64(md / el[3].u), top2 = t64(md / el[2].u);
    // With no mass left, the run prints the message and an empty piece and returns with rows still
    // 0, before any header is printed.
    if (!(m > 0)) {
        host.print("Insufficient mass remaining for C, H, N, or O.");
        host.print("");
        return result;
    }
    // The "-####" pattern loses its "-" prefix in naiveFormat, so the mass is right-aligned in 5
    // columns and each name in 3. Header rows end in "\r", data rows in input.lineEnd.
    std::string report = "    MASS " + naiveAlign("-####", float(m)) + naiveAright(el[0].name, 3) +
                         naiveAright(el[1].name, 3) + naiveAright(el[2].name, 3) +
                         naiveAright(el[3].name, 3) + "    M+1    M+2  RDB" + "\r";
    report += "   ----------- -- -- -- --   ----   ----  ---\r";
    std::int64_t k = 0;
    // One pass counter serves all three loop levels. Exceeding passLimit at any level stops the
    // whole search and records the rows found so far.
    std::int64_t passes = 0;
    std::string limitLine; // set when a limit stops the search
    for (std::int64_t c0 = 0; c0 <= top0; ++c0) {
        if (++passes > input.passLimit) {
            limitLine = engine::passLimitMessage(input.passLimit, k);
            break;
        }
        // Row 3's loop runs only while the mass taken by c0 atoms of row 0 leaves a non-negative
        // remainder; the same test guards row 2's loop.
        if (md - double(el[0].u) * double(c0) >= 0) {
            for (std::int64_t c3 = 0; c3 <= top3; ++c3) {
                if (++passes > input.passLimit) {
                    limitLine = engine::passLimitMessage(input.passLimit, k);
                    break;
                }
                if (md - double(el[0].u) * double(c0) - double(el[3].u) * double(c3) >= 0) {
                    for (std::int64_t c2 = 0; c2 <= top2; ++c2) {
                        if (++passes > input.passLimit) {
                            limitLine = engine::passLimitMessage(input.passLimit, k);
                            break;
                        }
                        const double d0 = double(c0), d2 = double(c2), d3 = double(c3);
                        // Row 1 is not enumerated. The remaining mass is taken directly as its
                        // count, without dividing by its unit mass.
                        const std::int64_t c1 = t64(md - double(el[0].u) * d0 -
                                                    double(el[3].u) * d3 - double(el[2].u) * d2);
                        if (c1 >= 0) {
                            const double d1 = double(c1);
                            const double s =
                                (double(el[0].v) - 2) * d0 + (double(el[1].v) - 2) * d1 +
                                (double(el[2].v) - 2) * d2 + (double(el[3].v) - 2) * d3;
                            // RDB is the sum of (valence - 2) times count, halved, plus 1 and the
                            // additional elements' sd; e.g. C1 H4 gives ((4 - 2) * 1 + (1 - 2) *
                            // 4) / 2 + 1 = 0.
                            const float d = r32(s / 2 + 1 + double(sd));
                            if (d >= 0 &&
                                !(host.nitrogenRule() && double(d) - double(t64(double(d))) != 0)) {
                                const float e =
                                    r32(double(el[0].x) * d0 + double(el[1].x) * d1 +
                                        double(el[2].x) * d2 + double(el[3].x) * d3 + double(sx));
                                const float p1 =
                                    r32(double(el[0].a) * d0 + double(el[1].a) * d1 +
                                        double(el[2].a) * d2 + double(el[3].a) * d3 + double(sa));
                                const float sq =
                                    r32(double(el[0].a) * (double(el[0].a) * d0) +
                                        double(el[1].a) * (double(el[1].a) * d1) +
                                        double(el[2].a) * (double(el[2].a) * d2) +
                                        double(el[3].a) * (double(el[3].a) * d3) + double(saa));
                                // M+2 counts pairs of M+1 atoms as (p1² - Σa²n) / 100 / 2 and adds
                                // each atom's own M+2 share; e.g. C10 gives p1 = 11.2 and (125.44
                                // - 12.544) / 200 = 0.56448 before the b terms.
                                const float p2 =
                                    r32((double(r32(double(p1) * double(p1))) / 100 -
                                         double(sq) / 100) /
                                            2 +
                                        double(el[0].b) * d0 + double(el[1].b) * d1 +
                                        double(el[2].b) * d2 + double(el[3].b) * d3 + double(sb));
                                // The limit is checked before counting, so exactly rowLimit rows
                                // are kept. The message appears only when one more valid row turns
                                // up.
                                if (k == input.rowLimit) {
                                    limitLine = engine::rowLimitMessage(input.rowLimit);
                                    break;
                                }
                                k = k + 1;
                                report +=
                                    naiveAlign("####)", float(k)) + naiveAlign(" ###.0000", e) +
                                    naiveAlign(" ##", float(c0)) + naiveAlign(" ##", float(c1)) +
                                    naiveAlign(" ##", float(c2)) + naiveAlign(" ##", float(c3)) +
                                    naiveAlign(" ###.00", p1) + naiveAlign(" ###.00", p2) +
                                    naiveAlign(" ##.0", d) + input.lineEnd;
                            }
                        }
                        host.yield();
                    }
                    // A break leaves only the innermost loop, so a set limitLine is checked at
                    // each outer level to carry the stop outward.
                    if (!limitLine.empty()) break;
                }
                host.yield();
            }
            if (!limitLine.empty()) break;
        }
        host.yield();
    }
    result.rows = k;
    result.stoppedEarly = !limitLine.empty();
    // The nitrogen heading goes out before the report, and the report goes out as a single piece.
    if (host.nitrogenRule()) host.print("Nitrogen rule applied:");
    host.print(report);
    // A limit message takes the place of the "no valid combinations" line, even when no rows were
    // found.
    if (!limitLine.empty())
        host.print(limitLine);
    else if (k == 0)
        host.print("There are no valid combinations.");
    host.print("");
    return result;
}

} // namespace bench

#pragma once
// One run of the composition engine. The caller reads the controls into plain values; the
// engine enumerates carbon, then oxygen, then nitrogen counts with hydrogen taking the rest,
// and hands every printed piece, in order, to the host. It never sees a widget.

#include "elementtable.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// A run that would list more rows, or make more loop passes (outer, middle and inner loops
// together), than these stops early: it prints the rows found so far and one line saying so.
// Chosen by measurement: every mass up to about 3500 with the built-in table stays complete
// (mass 3000 lists 344 970 rows); the results area takes about 4 us and 0.7 KB per row, so a
// report at the limit (23 MB) is shown within about two seconds and well under 1 GiB, while
// the engine alone stops at either limit within about a second.
constexpr std::int64_t DefaultRowLimit = 500'000;
constexpr std::int64_t DefaultPassLimit = 400'000'000;

struct RunInput {
    std::vector<ElementRow> table;       // the cell texts of every row, in table order
    std::string massText;                // the mass field as typed
    bool additionalElements = false;     // "Additional elements" ticked
    std::vector<std::string> countTexts; // count field k for table row k + 4; missing: ""
    std::string lineEnd = "\n";          // ends every report row
    std::int64_t rowLimit = DefaultRowLimit;
    std::int64_t passLimit = DefaultPassLimit;
};

class RunHost {
public:
    virtual ~RunHost() = default;
    // The new mass-field text, given as soon as the mass is read.
    virtual void setMassText(const std::string &text) = 0;
    // "Apply nitrogen rule", read afresh for every candidate that passes the RDB test and once
    // after the enumeration, so a change during a run applies from then on.
    virtual bool nitrogenRule() = 0;
    // One printed piece; the host adds its own character 13 after it.
    virtual void print(std::string_view text) = 0;
    // Called once per pass of every loop.
    virtual void yield() = 0;
};

struct RunResult {
    std::string massText;  // the text written back into the mass field
    std::int64_t rows = 0; // rows listed
    bool stoppedEarly = false;
};

RunResult calculate(const RunInput &input, RunHost &host);

// The line printed when a run stops at a limit; the pass limit's line says whether any
// combination was found before it.
std::string rowLimitMessage(std::int64_t rowLimit);
std::string passLimitMessage(std::int64_t passLimit, std::int64_t rowsFound);

} // namespace engine

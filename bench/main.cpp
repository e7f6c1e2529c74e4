// kestrune-bench: runs the engine once, as the main window's Run would, and writes what the
// results area would receive: first "FIELD <new mass-field text>", then every printed piece
// followed by its character 13.

#include "elementtable.h"
#include "naive.h"
#include "run.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// A run host that writes every piece to standard output, each followed by '\r', and writes the
// mass text as a "FIELD" line. In quiet mode it writes nothing but still records the report size
// and counts yields.
class StdoutHost : public engine::RunHost {
public:
    StdoutHost(bool nitrogenRule, bool quiet) : m_nitrogenRule(nitrogenRule), m_quiet(quiet) {}

    void setMassText(const std::string &text) override {
        const std::string line = "FIELD " + text + "\n";
        std::fwrite(line.data(), 1, line.size(), stdout);
    }
    bool nitrogenRule() override { return m_nitrogenRule; }
    void print(std::string_view text) override {
        // Remembers the length of the last piece that starts with the report header. This happens
        // before the quiet check, so the "characters" summary works in quiet mode. substr on a
        // shorter piece returns the whole piece, which cannot match.
        if (text.substr(0, 9) == "    MASS ") m_reportSize = text.size();
        if (m_quiet) return;
        std::fwrite(text.data(), 1, text.size(), stdout);
        std::fputc('\r', stdout);
    }
    void yield() override { ++m_yields; }

    std::size_t reportSize() const { return m_reportSize; }
    long long yields() const { return m_yields; }

private:
    bool m_nitrogenRule;
    bool m_quiet;
    std::size_t m_reportSize = 0;
    long long m_yields = 0;
};

[[noreturn]] void usage() {
    std::fputs("usage: kestrune-bench --mass TEXT [--nitrogen-rule] [--additional]\n"
               "                      [--count K=TEXT]... [--cell R,C=TEXT]...\n"
               "                      [--row-limit N] [--pass-limit N] [--quiet] [--naive]\n",
               stderr);
    // Every malformed or unknown argument ends the process here with exit status 2.
    std::exit(2);
}

} // namespace

int main(int argc, char **argv) {
    // Pieces go out through one large buffer, so that a 16 MB report is a few big writes.
    static char outputBuffer[1 << 20];
    // setvbuf has to be called before anything is written to stdout for the buffer to take effect.
    std::setvbuf(stdout, outputBuffer, _IOFBF, sizeof outputBuffer);

    const engine::ElementTable table = engine::parseElementTable(engine::builtInElementText());
    engine::RunInput input;
    input.table = table.rows;
    // One count text per additional element, each starting as "0". The built-in table's 13 rows
    // give 9 entries.
    input.countTexts.assign(input.table.size() - engine::BaseElementCount, "0");
    bool nitrogenRule = false;
    bool quiet = false;
    bool naive = false;

    for (int i = 1; i < argc; ++i) {
        const std::string_view option = argv[i];
        // Takes the argument after the option and advances i past it, or shows usage when none is
        // left.
        const auto value = [&]() -> std::string {
            if (i + 1 >= argc) usage();
            return argv[++i];
        };
        if (option == "--mass") {
            input.massText = value();
        } else if (option == "--nitrogen-rule") {
            nitrogenRule = true;
        } else if (option == "--additional") {
            input.additionalElements = true;
        } else if (option == "--quiet") {
            quiet = true;
        } else if (option == "--naive") {
            naive = true;
        } else if (option == "--row-limit") {
            input.rowLimit = std::strtoll(value().c_str(), nullptr, 10);
        } else if (option == "--pass-limit") {
            input.passLimit = std::strtoll(value().c_str(), nullptr, 10);
        } else if (option == "--count") {
            const std::string text = value();
            const auto equals = text.find('=');
            if (equals == std::string::npos) usage();
            // K indexes the additional elements, so K=0 is table row 4. With the built-in table,
            // valid K runs from 0 to 8; atoi reads text that is not a number as 0.
            const int k = std::atoi(text.substr(0, equals).c_str());
            if (k < 0 || k >= static_cast<int>(input.countTexts.size())) usage();
            input.countTexts[static_cast<std::size_t>(k)] = text.substr(equals + 1);
        } else if (option == "--cell") {
            const std::string text = value();
            int row = -1;
            int column = -1;
            const auto equals = text.find('=');
            // R counts every table row from 0, base elements included, and C runs from 0 to
            // ColumnCount - 1; e.g. --cell 3,1=17 sets row 3's unit-mass text to "17".
            if (equals == std::string::npos ||
                std::sscanf(text.substr(0, equals).c_str(), "%d,%d", &row, &column) != 2 ||
                row < 0 || row >= static_cast<int>(input.table.size()) || column < 0 ||
                column >= engine::ColumnCount)
                usage();
            input.table[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)] =
                text.substr(equals + 1);
        } else {
            usage();
        }
    }

    StdoutHost host(nitrogenRule, quiet);
    // Both calculations take the same input and host, so their output can be compared byte for
    // byte.
    const engine::RunResult result =
        naive ? bench::naiveCalculate(input, host) : engine::calculate(input, host);
    if (quiet) {
        std::printf("rows %lld\ncharacters %zu\n", static_cast<long long>(result.rows),
                    host.reportSize());
        if (result.stoppedEarly) std::printf("stopped early\n");
    }
    // The flush is needed because stdout is fully buffered; nothing may reach the terminal until
    // this point.
    std::fflush(stdout);
    return 0;
}

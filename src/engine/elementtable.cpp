#include "elementtable.h"

namespace engine {

namespace {

// One line per element after the header; cells keep their written form ("12.0000", "32.40")
// because the table shows and edits texts, and only a calculation turns them into numbers.
// The M+2 column is each atom's own isotope two units up: oxygen's 0.204 is oxygen-18 per
// oxygen-16. Carbon's is 0 because its M+2 is two carbon-13 atoms in one molecule, which the
// run counts from the M+1 column; the other zeros are elements with no such isotope, or too
// little to show.
constexpr std::string_view BuiltInText =
    "Name\tUnit mass\tExact mass\tValence\t%(M+1)/M\t%(M+2)/M\n"
    "C\t12\t12.0000\t4\t1.120\t0\n"
    "H\t1\t1.007825\t1\t0.0156\t0\n"
    "N\t14\t14.00307\t3\t0.366\t0\n"
    "O\t16\t15.99491\t2\t0.037\t0.204\n"
    "F\t19\t18.9984\t1\t0\t0\n"
    "Cl\t35\t34.96885\t1\t0\t32.40\n"
    "Br\t79\t78.9183\t1\t0\t97.86\n"
    "I\t127\t126.9044\t1\t0\t0\n"
    "Si\t28\t27.97693\t4\t5.10\t3.35\n"
    "P\t31\t30.9738\t3\t0\t0\n"
    "S\t32\t31.9721\t2\t0.80\t4.44\n"
    "X\t0\t0\t0\t0\t0\n"
    "Xx\t0\t0\t0\t0\t0";

ElementRow splitRow(std::string_view line) {
    ElementRow row;
    for (int column = 0; column < ColumnCount; ++column) {
        const auto tab = line.find('\t');
        if (column == ColumnCount - 1 || tab == std::string_view::npos) {
            row[column] = std::string(line);
            break;
        }
        row[column] = std::string(line.substr(0, tab));
        line.remove_prefix(tab + 1);
    }
    return row;
}

} // namespace

std::string_view builtInElementText() {
    return BuiltInText;
}

ElementTable parseElementTable(std::string_view text) {
    ElementTable table;
    bool first = true;
    while (true) {
        const auto end = text.find('\n');
        const auto line = text.substr(0, end);
        if (first)
            table.header = splitRow(line);
        else
            table.rows.push_back(splitRow(line));
        first = false;
        if (end == std::string_view::npos) break;
        text.remove_prefix(end + 1);
    }
    return table;
}

} // namespace engine

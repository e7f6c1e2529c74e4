#pragma once
// The five texts the whole program shares. Each starts empty: CR and appname are set by the
// application's opening, version and websource by the start text, psettings by printing.

#include <QString>

namespace Module1 {

extern QString CR;        // the line end inside texts and after each report row: a line feed
extern QString appname;   // names the downloaded release archive
extern QString version;   // the running version, shown at start and compared by the update check
extern QString websource; // the web folder of the version file and the release archive
extern QString psettings; // the page setup last confirmed in this run

} // namespace Module1

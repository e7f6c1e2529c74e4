#pragma once
// The program module: the output primitive, the calculation glue between the windows and the
// engine, the start and help texts, and printing.

#include <QString>

namespace Module1 {

// Puts the text in at the results area's insertion point, replacing any selection, then
// character 13. Does not scroll.
void Print(const QString &text);

// Reads the element table, the mass field, the option boxes and (with "Additional elements"
// ticked) the count fields, runs the engine and prints its report.
void calculate();

// The start text; also sets Module1::version and Module1::websource.
void about0();
// The help text.
void about();

// Prints the whole results area through the page-setup and print dialogs.
void printer();

// The web folder's host. It is a reserved name that never resolves, so that no one's server is
// contacted until a publisher of the program puts its own host here.
inline constexpr const char *WebHost = "downloads.kestrune.example";

} // namespace Module1

/*
 * Holds the single definitions of the five shared texts, each starting empty.
 */
#include "module1strings.h"

namespace Module1 {
QString CR;
QString appname;
QString version;
QString websource;
QString psettings;
} // namespace Module1

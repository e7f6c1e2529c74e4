#include "window2.h"

Window2::Window2() { setWindowTitle(QStringLiteral("Edit Selected Element")); }

void Window2::Event_Opening() {}

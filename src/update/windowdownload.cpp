#include "windowdownload.h"

WindowDownload::WindowDownload() { setWindowTitle(QStringLiteral("Update")); }

void WindowDownload::Event_Opening() {}

#pragma once
// The "Update" window: checks the version file as it opens and offers the newer release.

#include "singleinstance.h"

#include <QWidget>

class WindowDownload : public QWidget, public platform::SingleInstance<WindowDownload> {
    Q_OBJECT
public:
    WindowDownload();
    static bool designVisible() { return true; }

    void Event_Opening();
};

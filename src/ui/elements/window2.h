#pragma once
// The "Edit Selected Element" window: one row of the element table in six fields.

#include "singleinstance.h"

#include <QWidget>

class Window2 : public QWidget, public platform::SingleInstance<Window2> {
    Q_OBJECT
public:
    Window2();
    static bool designVisible() { return true; }

    void Event_Opening();
};

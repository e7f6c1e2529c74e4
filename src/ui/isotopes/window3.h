#pragma once
// The "Isotopes" window: the element table in a six-column list, which is the table's only
// store for the whole run. Created hidden by the first reference.

#include "singleinstance.h"

#include <QWidget>

namespace platform {
class ListBox;
}

class Window3 : public QWidget, public platform::SingleInstance<Window3> {
    Q_OBJECT
public:
    Window3();
    static bool designVisible() { return false; }

    platform::ListBox *ListBox1() const { return m_listBox1; }

    void Event_Opening();

private:
    platform::ListBox *m_listBox1 = nullptr;
};

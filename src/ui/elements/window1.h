#pragma once
// The "Additional Elements" window: a count field for every element after the base elements.

#include "singleinstance.h"

#include <QWidget>
#include <array>

class QLineEdit;

class Window1 : public QWidget, public platform::SingleInstance<Window1> {
    Q_OBJECT
public:
    Window1();
    static bool designVisible() { return true; }

    QLineEdit *textfield1(int index) const { return m_textfield1.at(std::size_t(index)); }

    void Event_Opening();

private:
    std::array<QLineEdit *, 9> m_textfield1{};
};

#pragma once
// The "Isotopes" window: the element table in a six-column list, which is the table's only
// store for the whole run. Created hidden by the first reference, it fills the list from the
// built-in table and places itself beside the main window. Every run reads the cells; the
// additional-elements window reads the names; the element editor reads the headers and writes
// one row at a time. A double click hands a row to the editor. Whether the window is shown is
// mirrored by the File menu's "Show isotope data" mark.

#include "singleinstance.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace platform {
class ListBox;
}

class Window3 : public QWidget, public platform::SingleInstance<Window3> {
    Q_OBJECT
public:
    Window3();
    static bool designVisible() { return false; }

    platform::ListBox *ListBox1() const { return m_listBox1; }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QLabel *Label1() const { return m_label1; }

    void ListBox1_DoublePressed();
    void PushButton1_Pressed();
    void Event_Opening();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Layout();
    void CreateControls();

    platform::ListBox *m_listBox1 = nullptr;
    QPushButton *m_pushButton1 = nullptr;
    QLabel *m_label1 = nullptr;
};

// The element table as the program keeps it: the Isotopes window's list, which the first
// reference builds with its window.
platform::ListBox *elementTable();

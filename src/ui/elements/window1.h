#pragma once
// The "Additional Elements" window: one count field for each element table row after the base
// elements (rows 4 to 12), each beside a label with that row's name. Every run reads the counts
// while the main window's "Additional elements" box is ticked. The caption names the base
// elements; the labels and the "Edit isotopes" popup take their names from the table when the
// window opens, and the element editor rewrites them after a change. Choosing a popup row loads
// that table row into the editor; Run calculates as the main window's Run does.

#include "singleinstance.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>

class QPushButton;

namespace platform {
class PopupMenu;
}

// A member of the element-name label array: its index k stands for table row k + 4. A mouse
// press on it raises MouseDown with the position.
class Window1Label3 : public QLabel {
    Q_OBJECT
public:
    Window1Label3(int index, QWidget *parent);
    int Index() const { return m_index; }

signals:
    void MouseDown(int x, int y);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    int m_index;
};

// A member of the count field array: its index k is the count of table row k + 4.
class Window1TextField1 : public QLineEdit {
    Q_OBJECT
public:
    Window1TextField1(int index, QWidget *parent);
    int Index() const { return m_index; }

private:
    int m_index;
};

class Window1 : public QWidget, public platform::SingleInstance<Window1> {
    Q_OBJECT
public:
    static constexpr int MemberCount = 9;

    Window1();
    static bool designVisible() { return true; }

    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }
    Window1Label3 *Label3(int index) const { return m_label3.at(std::size_t(index)); }
    Window1TextField1 *textfield1(int index) const { return m_textfield1.at(std::size_t(index)); }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QPushButton *PushButton3() const { return m_pushButton3; }
    platform::PopupMenu *PopupMenu1() const { return m_popupMenu1; }
    QPushButton *PushButton4() const { return m_pushButton4; }

    bool Label3_MouseDown(Window1Label3 *label, int x, int y);
    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void PushButton3_Pressed();
    void PopupMenu1_Opening();
    void PopupMenu1_SelectionChanged();
    void PushButton4_Pressed();
    void Event_Opening();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Layout();
    void CreateControls();
    void addLabel3(int index, int top);
    void addTextfield1(int index, int top);

    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    std::array<Window1Label3 *, MemberCount> m_label3{};
    std::array<Window1TextField1 *, MemberCount> m_textfield1{};
    QPushButton *m_pushButton1 = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QPushButton *m_pushButton3 = nullptr;
    platform::PopupMenu *m_popupMenu1 = nullptr;
    QPushButton *m_pushButton4 = nullptr;
};

// "Elements other than " and the names of the base element rows, joined by ", ".
QString OtherElementsCaption();

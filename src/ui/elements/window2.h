#pragma once
// The "Edit Selected Element" window: one row of the element table in six fields, each labelled
// with its column's header. It never loads a row by itself: the "Edit isotopes" popup of the
// additional-elements window and a double click in the Isotopes window fill the fields and the
// hidden row-number field, then show it. Change writes the fields back into that table row and
// renames the row in the additional-elements window (popup entry, element label, caption);
// Cancel drops the edit.

#include "singleinstance.h"

#include <QLabel>
#include <QLineEdit>
#include <QWidget>
#include <array>
#include <optional>

class QPushButton;

// A member of the column label array: its index i stands for table column i.
class Window2Label2 : public QLabel {
    Q_OBJECT
public:
    Window2Label2(int index, QWidget *parent);
    int Index() const { return m_index; }

private:
    int m_index;
};

// A member of the field array: its index i holds the text of table column i.
class Window2TextField1 : public QLineEdit {
    Q_OBJECT
public:
    Window2TextField1(int index, QWidget *parent);
    int Index() const { return m_index; }

private:
    int m_index;
};

class Window2 : public QWidget, public platform::SingleInstance<Window2> {
    Q_OBJECT
public:
    static constexpr int MemberCount = 6;

    Window2();
    static bool designVisible() { return true; }

    QLabel *Label1() const { return m_label1; }
    Window2Label2 *Label2(int index) const { return m_label2.at(std::size_t(index)); }
    Window2TextField1 *textfield1(int index) const { return m_textfield1.at(std::size_t(index)); }
    QPushButton *PushButton1() const { return m_pushButton1; }
    QPushButton *PushButton2() const { return m_pushButton2; }
    QLineEdit *textfield2() const { return m_textfield2; }
    QLabel *Label4() const { return m_label4; }
    QPushButton *PushButton3() const { return m_pushButton3; }

    void PushButton1_Pressed();
    void PushButton2_Pressed();
    void PushButton3_Pressed();
    void Event_Opening();

    // What both loaders do: the six cells of that element table row into the fields, the row's
    // number into the hidden row field, then the editor shown.
    void loadRow(int row);

    // The table row that the hidden row field names: its number read as every number is read
    // and truncated, if that is a row of the table. No number at all, or a number outside the
    // table, names no row.
    static std::optional<int> rowNamedBy(const QString &text, int rowCount);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void Layout();
    void CreateControls();

    QLabel *m_label1 = nullptr;
    std::array<Window2Label2 *, MemberCount> m_label2{};
    std::array<Window2TextField1 *, MemberCount> m_textfield1{};
    QPushButton *m_pushButton1 = nullptr;
    QPushButton *m_pushButton2 = nullptr;
    QLineEdit *m_textfield2 = nullptr;
    QLabel *m_label4 = nullptr;
    QPushButton *m_pushButton3 = nullptr;
};

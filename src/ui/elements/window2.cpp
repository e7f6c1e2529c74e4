/*
 * Builds the element editor: six labelled fields for the columns of one table row and a hidden
 * field holding that row's number. loadRow fills both and shows the window. Change reads the row
 * number back through rowNamedBy, renames the row in the additional-elements window, writes the
 * fields into the table and returns to that window. Cancel and closing only hide the editor and
 * leave the table untouched.
 */
#include "window2.h"

#include "app.h"
#include "appearance.h"
#include "controls.h"
#include "elementtable.h"
#include "labelfit.h"
#include "listbox.h"
#include "numbers.h"
#include "placement.h"
#include "popupmenu.h"
#include "textwindow.h"
#include "window1.h"
#include "window3.h"
#include "yield.h"

#include <QAction>
#include <QCloseEvent>
#include <QPushButton>

namespace {
constexpr int DesignWidth = 225;
constexpr int DesignHeight = 300;

// Whether the text starts, after blanks and a sign, with the digits that a number needs.
bool startsWithNumber(const QString &text) {
    // For example " -.5" and "+7" pass, while "-.", "abc" and a digit outside ASCII fail; text
    // after the first digit is not looked at.
    qsizetype i = 0;
    while (i < text.size() && (text.at(i) == u' ' || text.at(i) == u'\t'))
        ++i;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) ++i;
    if (i < text.size() && text.at(i) == u'.') ++i;
    return i < text.size() && text.at(i).isDigit() && text.at(i).unicode() < 128;
}
} // namespace

Window2Label2::Window2Label2(int index, QWidget *parent) : QLabel(parent), m_index(index) {}

Window2TextField1::Window2TextField1(int index, QWidget *parent)
    : QLineEdit(parent), m_index(index) {}

Window2::Window2() {
    Layout();
    CreateControls();
}

void Window2::Layout() {
    platform::setBackgroundColor(this, Qt::white);
    setWindowTitle(QStringLiteral("Edit Selected Element"));
    platform::applyToolWindowFrame(this, DesignWidth, DesignHeight);
}

void Window2::CreateControls() {
    m_label1 = platform::addLabel(this, "Label1", QStringLiteral("Edit element isotope values"),
                                  platform::systemFont(12, true), {20, 39, 185, 22});
    platform::widenLabelToText(m_label1);

    const QFont system = platform::systemFont(12);
    // Member i sits 28 pixels below member i - 1: the last field, i = 5, starts at 70 + 140 = 210.
    for (int i = 0; i < MemberCount; ++i) {
        auto *label = new Window2Label2(i, this);
        platform::designLabel(label, "Label2", QStringLiteral("X"), system,
                              {20, 71 + 28 * i, 90, 20});
        m_label2.at(std::size_t(i)) = label;

        auto *field = new Window2TextField1(i, this);
        platform::designField(field, "textfield1", QString(), system, {122, 70 + 28 * i, 80, 22});
        m_textfield1.at(std::size_t(i)) = field;
    }

    m_pushButton1 = platform::addButton(this, "PushButton1", QStringLiteral("Cancel"), 20, 252, 69,
                                        &Window2::PushButton1_Pressed);
    m_pushButton2 = platform::addButton(this, "PushButton2", QStringLiteral("Change"), 128, 252, 69,
                                        &Window2::PushButton2_Pressed);

    // The hidden row field carries the loaded row's number from loadRow to Change.
    m_textfield2 = new QLineEdit(this);
    platform::designField(m_textfield2, "textfield2", QString(), system, {91, 251, 34, 22});
    m_textfield2->setVisible(false);

    m_label4 =
        platform::addLabel(this, "Label4", QStringLiteral("Either choice closes this window."),
                           platform::systemFont(9), {20, 273, 177, 19});
    m_label4->setAlignment(Qt::AlignCenter);
    platform::widenLabelToText(m_label4);

    m_pushButton3 = platform::addButton(this, "PushButton3", QStringLiteral("Show isotopes"), 48, 7,
                                        130, &Window2::PushButton3_Pressed);
}

std::optional<int> Window2::rowNamedBy(const QString &text, int rowCount) {
    // Text that does not open with a number names no row before engine::Val reads it; with 12
    // rows, "3" names row 3 while "12" and "-1" name none.
    if (!startsWithNumber(text)) return std::nullopt;
    const std::int64_t row = engine::t64(engine::Val(text.toStdString()));
    if (row < 0 || row >= rowCount) return std::nullopt;
    return int(row);
}

void Window2::loadRow(int row) {
    for (int column = 0; column < MemberCount; ++column) {
        // The row is not checked here; each caller shown passes a row of zero or more.
        textfield1(column)->setText(elementTable()->CellTextAt(row, column));
        platform::RuntimeBackgroundTask();
    }
    m_textfield2->setText(QString::number(row));
    show();
}

void Window2::PushButton1_Pressed() {
    Window2::instance()->hide();
    // Entry 0 is the prompt, so the popup no longer points at the cancelled row.
    Window1::instance()->PopupMenu1()->setSelectedRowIndex(0);
}

void Window2::PushButton2_Pressed() {
    platform::ListBox *table = elementTable();
    // Only the two loaders fill the row field, always with a row of the table; anything else
    // (an editor shown before any load) names no row to write, so nothing changes.
    const std::optional<int> named = rowNamedBy(m_textfield2->text(), table->RowCount());
    if (!named) return;
    const int row = *named;
    const QString name = textfield1(0)->text();

    platform::PopupMenu *popup = Window1::instance()->PopupMenu1();
    // The renamed entry goes in before the old one, which moves down one place and is then
    // removed: for table row 5 the new name is inserted at entry 6 and the old entry leaves from
    // 7.
    popup->AddRowAt(row + 1, name);
    popup->RemoveRowAt(row + 2);

    // Only rows past the base elements whose label index is below the other window's MemberCount
    // have a label to rename.
    if (row > engine::BaseElementCount - 1 && row - engine::BaseElementCount < Window1::MemberCount)
        Window1::instance()->Label3(row - engine::BaseElementCount)->setText(name);

    // Writes at most the six fields, fewer if the table has fewer columns.
    for (int column = 0; column < table->ColumnCount() && column < MemberCount; ++column) {
        table->setCellTextAt(row, column, textfield1(column)->text());
        platform::RuntimeBackgroundTask();
    }

    // Rebuilt because the edit may have renamed a base element row.
    Window1::instance()->Label1()->setText(OtherElementsCaption());
    Window2::instance()->hide();
    popup->setSelectedRowIndex(0);
    Window1::instance()->show();
}

void Window2::PushButton3_Pressed() {
    FileElementdata()->setChecked(true);
    Window3::instance()->show();
}

void Window2::Event_Opening() {
    m_pushButton1->resize(m_pushButton1->width(), 30);
    m_pushButton2->resize(m_pushButton2->width(), 30);

    Window1 *anchor = Window1::instance();
    // Placed beside the additional-elements window rather than the main one, at the main window's
    // top.
    move(platform::placeBesideLeft(anchor->x(), anchor->width(), width(),
                                   platform::mainScreenWidth()),
         TextWindow::instance()->Top());

    for (int column = 0; column < elementTable()->ColumnCount() && column < MemberCount; ++column) {
        Label2(column)->setText(elementTable()->HeaderAt(column));
        platform::RuntimeBackgroundTask();
    }
}

void Window2::closeEvent(QCloseEvent *event) {
    // No close button is offered; a window manager's close only hides the editor, keeping its
    // texts as Cancel would.
    event->ignore();
    hide();
}

/*
 * Builds the Isotopes window, whose list box, filled from the built-in element text, is the
 * element table that the other windows read and write through elementTable(). A double click hands
 * the selected row to the element editor and points the popup of the additional-elements window at
 * that row. Close and closing both hide the window and untick what FileElementdata returns.
 */
#include "window3.h"

#include "app.h"
#include "appearance.h"
#include "controls.h"
#include "elementtable.h"
#include "labelfit.h"
#include "listbox.h"
#include "placement.h"
#include "popupmenu.h"
#include "textwindow.h"
#include "window1.h"
#include "window2.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QPushButton>

namespace {
constexpr int DesignWidth = 478;
constexpr int DesignHeight = 280;
constexpr int DesignTop = 400;
} // namespace

Window3::Window3() {
    Layout();
    CreateControls();
}

void Window3::Layout() {
    platform::setBackgroundColor(this, Qt::white);
    setWindowTitle(QStringLiteral("Isotopes"));
    platform::applyToolWindowFrame(this, DesignWidth, DesignHeight);
}

void Window3::CreateControls() {
    const QFont system = platform::systemFont(12);

    m_listBox1 = new platform::ListBox(this);
    m_listBox1->setObjectName(QStringLiteral("ListBox1"));
    m_listBox1->setFont(system);
    m_listBox1->setGeometry(9, 10, 459, 236);
    const std::string_view table = engine::builtInElementText();
    m_listBox1->setInitialValue(QString::fromUtf8(table.data(), qsizetype(table.size())));
    connect(m_listBox1, &platform::ListBox::DoublePressed, this, &Window3::ListBox1_DoublePressed);

    m_pushButton1 = platform::addButton(this, "PushButton1", QStringLiteral("Close"), 369, 250, 69,
                                        &Window3::PushButton1_Pressed);

    m_label1 = platform::addLabel(this, "Label1",
                                  QStringLiteral("Double click a row to open editor for that row."),
                                  system, {24, 249, 263, 21});
    m_label1->setAlignment(Qt::AlignCenter);
    platform::widenLabelToText(m_label1);
}

void Window3::ListBox1_DoublePressed() {
    const int row = m_listBox1->SelectedRowIndex();
    // A double click that left no row selected has no row to hand over.
    if (row < 0) return;
    Window2::instance()->loadRow(row);
    // Entry 0 of the popup is its prompt, so table row 4 selects popup entry 5.
    Window1::instance()->PopupMenu1()->setSelectedRowIndex(row + 1);
}

void Window3::PushButton1_Pressed() {
    Window3::instance()->hide();
    FileElementdata()->setChecked(false);
}

void Window3::Event_Opening() {
    m_pushButton1->resize(m_pushButton1->width(), 30);
    TextWindow *main = TextWindow::instance();
    const int left = platform::placeBesideLeft(main->Left(), main->Width(), width(),
                                               platform::mainScreenWidth());
    // Only the left follows the main window; the top is fixed at DesignTop.
    move(left, DesignTop);
}

void Window3::closeEvent(QCloseEvent *event) {
    // The window has no close button, but a window manager may close it anyway: it is only
    // ever hidden, as its own Close does, so the table and its edits live on.
    event->ignore();
    // Going through Close also unticks FileElementdata, which a plain hide would not.
    PushButton1_Pressed();
}

platform::ListBox *elementTable() {
    // Each access goes through Window3::instance(); the table is this window's own list box.
    return Window3::instance()->ListBox1();
}

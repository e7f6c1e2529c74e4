#include "window3.h"

#include "app.h"
#include "appearance.h"
#include "elementtable.h"
#include "labelfit.h"
#include "listbox.h"
#include "placement.h"
#include "popupmenu.h"
#include "textwindow.h"
#include "window1.h"
#include "window2.h"
#include "yield.h"

#include <QAction>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
constexpr int DesignWidth = 478;
constexpr int DesignHeight = 280;
constexpr int DesignTop = 400;
constexpr int EditorFieldCount = 6;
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

    m_pushButton1 = new QPushButton(QStringLiteral("Close"), this);
    m_pushButton1->setObjectName(QStringLiteral("PushButton1"));
    m_pushButton1->setFont(system);
    m_pushButton1->setGeometry(369, 250, 69, 20);
    m_pushButton1->setAutoDefault(false);
    connect(m_pushButton1, &QPushButton::clicked, this, &Window3::PushButton1_Pressed);

    m_label1 = new QLabel(QStringLiteral("Double click a row to open editor for that row."), this);
    m_label1->setObjectName(QStringLiteral("Label1"));
    platform::setTextColor(m_label1, Qt::black);
    m_label1->setFont(system);
    m_label1->setGeometry(24, 249, 263, 21);
    m_label1->setAlignment(Qt::AlignCenter);
    platform::widenLabelToText(m_label1);
}

void Window3::ListBox1_DoublePressed() {
    const int row = m_listBox1->SelectedRowIndex();
    // A double click that left no row selected has no row to hand over.
    if (row < 0) return;
    for (int column = 0; column < EditorFieldCount; ++column) {
        Window2::instance()->textfield1(column)->setText(m_listBox1->CellTextAt(row, column));
        platform::RuntimeBackgroundTask();
    }
    Window2::instance()->textfield2()->setText(QString::number(row));
    Window2::instance()->show();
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
    move(left, DesignTop);
}

void Window3::closeEvent(QCloseEvent *event) {
    // The window has no close button, but a window manager may close it anyway: it is only
    // ever hidden, as its own Close does, so the table and its edits live on.
    event->ignore();
    PushButton1_Pressed();
}

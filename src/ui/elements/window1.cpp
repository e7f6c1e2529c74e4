/*
 * Builds the additional-elements window from its design and keeps it in step with the element
 * table. The constructor lays out the controls and fills the popup once: a prompt row, then one
 * entry per table row, so popup entry i + 1 stands for table row i. Event_Opening sizes the
 * buttons, places the window beside the main window and names each label after its table row past
 * the base elements. Closing only hides the window, so the counts outlive it.
 */
#include "window1.h"

#include "app.h"
#include "appearance.h"
#include "controls.h"
#include "elementtable.h"
#include "listbox.h"
#include "module1.h"
#include "placement.h"
#include "popupmenu.h"
#include "textwindow.h"
#include "window2.h"
#include "window3.h"
#include "yield.h"

#include <QAction>
#include <QCloseEvent>
#include <QMouseEvent>
#include <QPushButton>

namespace {
constexpr int DesignWidth = 225;
constexpr int DesignHeight = 300;
constexpr int LinesBelowRunStart = 20;
} // namespace

// Takes the first column of table rows 0 to 3, so the caption follows any renaming of those rows.
QString OtherElementsCaption() {
    platform::ListBox *table = elementTable();
    return QStringLiteral("Elements other than ") + table->CellTextAt(0, 0) + QStringLiteral(", ") +
           table->CellTextAt(1, 0) + QStringLiteral(", ") + table->CellTextAt(2, 0) +
           QStringLiteral(", ") + table->CellTextAt(3, 0);
}

Window1Label3::Window1Label3(int index, QWidget *parent) : QLabel(parent), m_index(index) {}

void Window1Label3::mousePressEvent(QMouseEvent *event) {
    const QPoint at = event->position().toPoint();
    emit MouseDown(at.x(), at.y());
    QLabel::mousePressEvent(event);
}

Window1TextField1::Window1TextField1(int index, QWidget *parent)
    : QLineEdit(parent), m_index(index) {}

// PopupMenu1_Opening needs the popup that CreateControls makes; because it is called here, the
// popup is filled once per window, not each time it is shown.
Window1::Window1() {
    Layout();
    CreateControls();
    PopupMenu1_Opening();
}

void Window1::Layout() {
    platform::setBackgroundColor(this, Qt::white);
    setWindowTitle(QStringLiteral("Additional Elements"));
    platform::applyToolWindowFrame(this, DesignWidth, DesignHeight);
}

void Window1::CreateControls() {
    const QFont bold = platform::systemFont(12, true);
    m_label1 = platform::addLabel(this, "Label1", QStringLiteral("Elements other than C, H, N, O"),
                                  bold, {7, 6, 218, 21});
    m_label2 = platform::addLabel(this, "Label2", QStringLiteral("How many of each?"), bold,
                                  {7, 31, 155, 20});

    // The design's creation order is also its tab order.
    const int labelTops[] = {58, 85, 112, 138, 164, 190, 216};
    const int fieldTops[] = {58, 85, 111, 137, 163, 189, 215};
    for (int k = 0; k < 7; ++k)
        addLabel3(k, labelTops[k]);
    for (int k = 0; k < 7; ++k)
        addTextfield1(k, fieldTops[k]);

    m_pushButton1 = platform::addButton(this, "PushButton1", QStringLiteral("Close"), 120, 267, 69,
                                        &Window1::PushButton1_Pressed);
    m_pushButton2 = platform::addButton(this, "PushButton2", QStringLiteral("Clear"), 120, 85, 69,
                                        &Window1::PushButton2_Pressed);
    m_pushButton3 = platform::addButton(this, "PushButton3", QStringLiteral("Run"), 120, 136, 69,
                                        &Window1::PushButton3_Pressed);

    // The eighth field is created after the buttons and the popup, and so are the eighth and ninth
    // labels and the ninth field below, which puts them later in the tab order, as in the design.
    addTextfield1(7, 241);

    m_popupMenu1 = new platform::PopupMenu(this);
    m_popupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    m_popupMenu1->setFont(platform::systemFont(12));
    m_popupMenu1->setGeometry(111, 188, 105, 20);
    m_popupMenu1->setInitialValue(QStringLiteral("Edit isotopes"));
    connect(m_popupMenu1, &platform::PopupMenu::SelectionChanged, this,
            &Window1::PopupMenu1_SelectionChanged);

    addLabel3(7, 242);
    addLabel3(8, 268);
    addTextfield1(8, 267);

    m_pushButton4 = platform::addButton(this, "PushButton4", QStringLiteral("Show isotopes"), 111,
                                        214, 105, &Window1::PushButton4_Pressed);
}

void Window1::addLabel3(int index, int top) {
    auto *label = new Window1Label3(index, this);
    platform::designLabel(label, "Label3", QStringLiteral("X"), platform::systemFont(12),
                          {17, top, 23, 20});
    // The lambda hands the pressed label to the handler, which ignores it and the position, so
    // every label acts like Show isotopes.
    connect(label, &Window1Label3::MouseDown, this,
            [this, label](int x, int y) { Label3_MouseDown(label, x, y); });
    m_label3.at(std::size_t(index)) = label;
}

void Window1::addTextfield1(int index, int top) {
    auto *field = new Window1TextField1(index, this);
    platform::designField(field, "textfield1", QStringLiteral("0"), platform::systemFont(12),
                          {38, top, 60, 20});
    m_textfield1.at(std::size_t(index)) = field;
}

bool Window1::Label3_MouseDown(Window1Label3 * /*label*/, int /*x*/, int /*y*/) {
    FileElementdata()->setChecked(true);
    Window3::instance()->show();
    return false;
}

void Window1::PushButton1_Pressed() {
    TextWindow::instance()->show();
    Window1::instance()->hide();
}

void Window1::PushButton2_Pressed() {
    // Resets one field per table row past the base elements, capped at MemberCount: with three
    // such rows, fields 0 to 2 become 0 and the rest keep their counts.
    for (int i = 1; i <= elementTable()->RowCount() - engine::BaseElementCount && i <= MemberCount;
         ++i) {
        textfield1(i - 1)->setText(QStringLiteral("0"));
        platform::RuntimeBackgroundTask();
    }
}

void Window1::PushButton3_Pressed() {
    // The run goes through the text window's withEndLineScroll with LinesBelowRunStart, and that
    // window is shown once the call returns.
    TextWindow::instance()->withEndLineScroll(LinesBelowRunStart, Module1::calculate);
    TextWindow::instance()->show();
}

void Window1::PopupMenu1_Opening() {
    for (int i = 1; i <= elementTable()->RowCount(); ++i) {
        m_popupMenu1->AddRow(elementTable()->CellTextAt(i - 1, 0));
        platform::RuntimeBackgroundTask();
    }
    m_popupMenu1->setSelectedRowIndex(0);
}

void Window1::PopupMenu1_SelectionChanged() {
    // Popup entry 0 is the prompt, so entry i selects table row i - 1: choosing entry 5 loads
    // table row 4 into the editor and selects it in the list.
    const int row = m_popupMenu1->SelectedRowIndex() - 1;
    if (row >= 0) Window2::instance()->loadRow(row);
    // The prompt row gives -1 and no selection at all -2: both leave the list unselected.
    elementTable()->setSelectedRowIndex(row);
}

void Window1::PushButton4_Pressed() {
    FileElementdata()->setChecked(true);
    Window3::instance()->show();
}

void Window1::Event_Opening() {
    // Only Close, Clear, Run and the popup get a height of 30; Show isotopes keeps its design
    // height.
    for (QWidget *control :
         {static_cast<QWidget *>(m_pushButton1), static_cast<QWidget *>(m_pushButton2),
          static_cast<QWidget *>(m_pushButton3), static_cast<QWidget *>(m_popupMenu1)})
        control->resize(control->width(), 30);

    TextWindow *main = TextWindow::instance();
    // The left comes from placeBesideLeft with the main window's left and width, this window's
    // width and the screen width; the top matches the main window's.
    move(platform::placeBesideLeft(main->Left(), main->Width(), width(),
                                   platform::mainScreenWidth()),
         main->Top());

    m_label1->setText(OtherElementsCaption());
    // Label k shows the name in table row BaseElementCount + k; the loop stops at the table's end
    // or after MemberCount labels, whichever comes first, and any further labels keep their text.
    for (int row = engine::BaseElementCount;
         row < elementTable()->RowCount() && row - engine::BaseElementCount < MemberCount; ++row) {
        Label3(row - engine::BaseElementCount)->setText(elementTable()->CellTextAt(row, 0));
        platform::RuntimeBackgroundTask();
    }
}

void Window1::closeEvent(QCloseEvent *event) {
    // No close button is offered; if the window manager closes the window anyway it is only
    // hidden, as the counts must survive for the next run.
    event->ignore();
    hide();
}

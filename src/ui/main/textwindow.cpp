/*
 * The main window lays out a content widget at fixed design positions under the shared menu bar.
 * It connects the buttons, the boxes and the File menu items, and an event filter on the content
 * widget handles resizes and keys that no control took. Menu handlers only click buttons or invert
 * boxes. The box handlers then keep the menu check marks in step, and the button handlers produce
 * the output. Run, More info and About print through withEndLineScroll, which scrolls the new text
 * into view. Closing the window ends the program.
 */
#include "textwindow.h"

#include "app.h"
#include "appearance.h"
#include "controls.h"
#include "menu.h"
#include "module1.h"
#include "textarea.h"
#include "textcommands.h"
#include "window1.h"
#include "window2.h"
#include "window3.h"
#include "windowdownload.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

namespace {
// This is the content size below the menu bar, not the frame size; setContentSize adds the menu
// bar's height.
constexpr int DesignWidth = 500;
constexpr int DesignHeight = 650;
} // namespace

// The order matters. Layout creates the content widget that CreateControls parents to and installs
// the menu bar. connectTextCommands needs both text fields to exist already.
TextWindow::TextWindow() {
    Layout();
    CreateControls();
    AddMenuHandlers();
    connectTextCommands();
}

void TextWindow::Layout() {
    setWindowTitle(QStringLiteral("Kestrune"));
    setMenuBar(Menu::instance());
    m_content = new QWidget(this);
    platform::setBackgroundColor(m_content, Qt::white);
    m_content->setMinimumSize(64, 64);
    m_content->setMaximumSize(32000, 32000);
    // Without this filter, the resize handling and the Return and Escape keys in eventFilter would
    // never run.
    m_content->installEventFilter(this);
    setCentralWidget(m_content);
    setContentSize(DesignWidth, DesignHeight);
}

void TextWindow::CreateControls() {
    const QFont system = platform::systemFont(12);

    m_textfield1 = new QLineEdit(m_content);
    platform::designField(m_textfield1, "textfield1", QStringLiteral("100"), system,
                          {49, 14, 63, 22});

    m_massText = platform::addLabel(m_content, "MassText", QStringLiteral("Mass:"),
                                    platform::systemFont(12, true), {8, 15, 42, 19});

    m_pushbutton1 =
        platform::addButton(m_content, "Pushbutton1", QStringLiteral("Run"), 121, 14, 58);
    // Return reaches Run through eventFilter as well, when no control takes the key.
    m_pushbutton1->setDefault(true);
    connect(m_pushbutton1, &QPushButton::clicked, this, &TextWindow::Pushbutton1_Pressed);

    m_checkbox1 = new QCheckBox(QStringLiteral("Apply nitrogen rule"), m_content);
    m_checkbox1->setObjectName(QStringLiteral("checkbox1"));
    m_checkbox1->setFont(system);
    m_checkbox1->setGeometry(251, 4, 159, 20);
    // The toggled signal also fires for setChecked, so the menu handler's inversion reaches
    // checkbox1_ValueChanged and reruns the calculation.
    connect(m_checkbox1, &QCheckBox::toggled, this, &TextWindow::checkbox1_ValueChanged);

    m_textfield2 = new platform::TextArea(m_content);
    m_textfield2->setObjectName(QStringLiteral("textfield2"));
    platform::setBackgroundColor(m_textfield2, Qt::white);
    platform::setTextColor(m_textfield2, Qt::black);
    m_textfield2->setGeometry(8, 48, 492, 600);
    m_textfield2->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_textfield2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textfield2->setTabChangesFocus(true);
    m_textfield2->setHideSelection(true);

    m_checkBox2 = new QCheckBox(QStringLiteral("Additional elements"), m_content);
    m_checkBox2->setObjectName(QStringLiteral("CheckBox2"));
    m_checkBox2->setFont(system);
    m_checkBox2->setGeometry(251, 26, 159, 20);
    connect(m_checkBox2, &QCheckBox::toggled, this, &TextWindow::CheckBox2_ValueChanged);

    m_pushButton2 =
        platform::addButton(m_content, "PushButton2", QStringLiteral("Clear"), 187, 14, 58);
    connect(m_pushButton2, &QPushButton::clicked, this, &TextWindow::PushButton2_Pressed);

    m_pushButton3 =
        platform::addButton(m_content, "PushButton3", QStringLiteral("More info"), 399, 14, 81);
    m_pushButton3->setFont(platform::systemFont(0));
    connect(m_pushButton3, &QPushButton::clicked, this, &TextWindow::PushButton3_Pressed);

    // Tab order follows the design's order of the controls.
    setTabOrder(m_textfield1, m_pushbutton1);
    setTabOrder(m_pushbutton1, m_checkbox1);
    setTabOrder(m_checkbox1, m_textfield2);
    setTabOrder(m_textfield2, m_checkBox2);
    setTabOrder(m_checkBox2, m_pushButton2);
    setTabOrder(m_pushButton2, m_pushButton3);
}

void TextWindow::AddMenuHandlers() {
    // Each handler returns a bool, but this lambda drops it; triggered ignores any result.
    const auto bind = [this](const char *name, bool (TextWindow::*handler)()) {
        connect(menuItem(name), &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    };
    bind("FilePrint", &TextWindow::_FilePrint_Action);
    bind("FileMoreinfo", &TextWindow::_FileMoreinfo_Action);
    bind("FileElementdata", &TextWindow::_FileElementdata_Action);
    bind("FileAbout", &TextWindow::_FileAbout_Action);
    bind("FileUpdate", &TextWindow::_FileUpdate_Action);
    bind("FileQuit", &TextWindow::_FileQuit_Action);
    bind("FileRun", &TextWindow::_FileRun_Action);
    bind("FileClear", &TextWindow::_FileClear_Action);
    bind("FileAdditionalelements", &TextWindow::_FileAdditionalelements_Action);
    bind("FileApplynitrogenrule", &TextWindow::_FileApplynitrogenrule_Action);
}

void TextWindow::connectTextCommands() {
    // What the desktop does for text fields: the Edit items act on the focused field or the
    // results area, and the File shortcuts reach their items from inside them.
    platform::connectEditItems(this, {EditUndo(), EditCut(), EditCopy(), EditPaste()});
    // Only File items that have a shortcut are collected, and only once here, so items given a
    // shortcut later are not passed on.
    QList<QAction *> shortcutItems;
    for (QAction *item : File()->menu()->actions())
        if (!item->shortcut().isEmpty()) shortcutItems.append(item);
    for (QWidget *textWidget :
         {static_cast<QWidget *>(m_textfield1), static_cast<QWidget *>(m_textfield2)})
        platform::passShortcutsToItems(textWidget, shortcutItems);
}

int TextWindow::Left() const {
    return x();
}
int TextWindow::Top() const {
    return y();
}
int TextWindow::Width() const {
    return m_content->width();
}
int TextWindow::Height() const {
    return m_content->height();
}

// The menu height comes from the bar's size hint, or 0 without one. For example, with a 20-point
// bar, (500, 650) makes the frame 500×670 and the content 500×650.
void TextWindow::setContentSize(int width, int height) {
    const int menuHeight = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    resize(width, height + menuHeight);
    m_content->resize(width, height);
}

void TextWindow::withEndLineScroll(int linesBelow, void (*output)()) {
    platform::TextArea *area = textfield2();
    const int endLine = area->lineNumber(area->textLength());
    output();
    area->setVerticalScrollPosition(endLine + linesBelow);
}

void TextWindow::Pushbutton1_Pressed() {
    // The lambda captures nothing, so it converts to the plain function pointer that
    // withEndLineScroll takes.
    withEndLineScroll(20, [] { Module1::calculate(); });
}

void TextWindow::checkbox1_ValueChanged() {
    // This keeps the menu mark in step, then presses Run so the listing reflects the rule at once,
    // scrolled like any run.
    FileApplynitrogenrule()->setChecked(m_checkbox1->isChecked());
    m_pushbutton1->click();
}

void TextWindow::CheckBox2_ValueChanged() {
    // The first reference creates Window1. Unticking also hides Window2, which the ticked state
    // may have opened.
    if (m_checkBox2->isChecked()) {
        Window1::instance()->show();
    } else {
        Window1::instance()->hide();
        Window2::instance()->hide();
    }
    FileAdditionalelements()->setChecked(m_checkBox2->isChecked());
}

void TextWindow::PushButton2_Pressed() {
    textfield2()->setText(QString());
}

void TextWindow::PushButton3_Pressed() {
    withEndLineScroll(10, [] { Module1::about(); });
}

QAction *TextWindow::menuItem(const char *name) const {
    return Menu::instance()->item(QString::fromUtf8(name));
}

QAction *TextWindow::Edit() const {
    return menuItem("Edit");
}
QAction *TextWindow::EditPaste() const {
    return menuItem("EditPaste");
}
QAction *TextWindow::EditCopy() const {
    return menuItem("EditCopy");
}
QAction *TextWindow::EditCut() const {
    return menuItem("EditCut");
}
QAction *TextWindow::EditUndo() const {
    return menuItem("EditUndo");
}
QAction *TextWindow::File() const {
    return menuItem("File");
}
QAction *TextWindow::FileQuit() const {
    return menuItem("FileQuit");
}
QAction *TextWindow::FileAbout() const {
    return menuItem("FileAbout");
}
QAction *TextWindow::FileUpdate() const {
    return menuItem("FileUpdate");
}
QAction *TextWindow::FileSeparator() const {
    return menuItem("FileSeparator");
}
QAction *TextWindow::FileMoreinfo() const {
    return menuItem("FileMoreinfo");
}
QAction *TextWindow::FileElementdata() const {
    return menuItem("FileElementdata");
}
QAction *TextWindow::FileAdditionalelements() const {
    return menuItem("FileAdditionalelements");
}
QAction *TextWindow::FileApplynitrogenrule() const {
    return menuItem("FileApplynitrogenrule");
}
QAction *TextWindow::FileClear() const {
    return menuItem("FileClear");
}
QAction *TextWindow::FileRun() const {
    return menuItem("FileRun");
}
QAction *TextWindow::FilePrint() const {
    return menuItem("FilePrint");
}

// The results area keeps 60 points of height and 25 of width free. For example, 500×650 content
// gives a 475×590 area. Each resize changes one dimension and keeps the other as it is.
void TextWindow::Event_Resized() {
    textfield2()->resize(textfield2()->width(), Height() - 60);
    textfield2()->resize(Width() - 25, textfield2()->height());
}

// A fixed-pitch font keeps the report's columns aligned. about0 also sets the version and web
// folder that the Update window reads later.
void TextWindow::Event_Opening() {
    m_pushbutton1->resize(m_pushbutton1->width(), 30);
    m_pushButton2->resize(m_pushButton2->width(), 30);
    textfield2()->setFont(platform::fixedPitchFont(16));
    Module1::about0();
}

bool TextWindow::_FilePrint_Action() {
    Module1::printer();
    return false;
}

bool TextWindow::_FileMoreinfo_Action() {
    PushButton3()->click();
    return false;
}

bool TextWindow::_FileElementdata_Action() {
    // Choosing the item has already inverted its check mark; the window follows the mark.
    if (FileElementdata()->isChecked())
        Window3::instance()->show();
    else
        Window3::instance()->hide();
    return false;
}

bool TextWindow::_FileAbout_Action() {
    withEndLineScroll(10, [] { Module1::about0(); });
    return false;
}

// bringToFront only raises and activates a window that is already open; a first reference creates
// the window, which runs its own update check.
bool TextWindow::_FileUpdate_Action() {
    WindowDownload::instance()->bringToFront();
    return false;
}

bool TextWindow::_FileQuit_Action() {
    QCoreApplication::exit(0);
    return false;
}

bool TextWindow::_FileRun_Action() {
    // instance() is this same window; the click follows the button's path, including its scroll.
    TextWindow::instance()->Pushbutton1()->click();
    return false;
}

bool TextWindow::_FileClear_Action() {
    TextWindow::instance()->PushButton2()->click();
    return false;
}

bool TextWindow::_FileAdditionalelements_Action() {
    QCheckBox *box = TextWindow::instance()->CheckBox2();
    // setChecked emits toggled, so CheckBox2_ValueChanged shows or hides the element windows and
    // sets the menu mark.
    box->setChecked(!box->isChecked());
    return false;
}

// The inversion reaches checkbox1_ValueChanged, which updates the mark and reruns.
bool TextWindow::_FileApplynitrogenrule_Action() {
    QCheckBox *box = TextWindow::instance()->checkbox1();
    box->setChecked(!box->isChecked());
    return false;
}

void TextWindow::closeEvent(QCloseEvent *event) {
    // The main window is the program: closing it ends the program as File > Quit does.
    event->accept();
    QCoreApplication::exit(0);
}

bool TextWindow::eventFilter(QObject *watched, QEvent *event) {
    // Only the content widget is filtered; events on its child controls pass through untouched.
    if (watched == m_content) {
        if (event->type() == QEvent::Resize) {
            Event_Resized();
        } else if (event->type() == QEvent::KeyPress) {
            // Keys that no control took: Return and Enter press the default button "Run",
            // Escape the cancel button "Clear".
            const auto *key = static_cast<QKeyEvent *>(event);
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                m_pushbutton1->click();
                // Returning true consumes the key, so the main window does not handle it again.
                return true;
            }
            if (key->key() == Qt::Key_Escape) {
                m_pushButton2->click();
                return true;
            }
        }
    }
    // Every other event takes the base class's path unchanged.
    return QMainWindow::eventFilter(watched, event);
}

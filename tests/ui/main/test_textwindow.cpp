// The main window driven as a user drives it: typing a mass, Return, the buttons, the option
// boxes and the File menu, with the results area's exact text and scroll position checked.

#include "kestrunetest.h"

#include "elementtable.h"
#include "listbox.h"
#include "menu.h"
#include "module1.h"
#include "module1strings.h"
#include "network.h"
#include "printing.h"
#include "release.h"
#include "run.h"
#include "textarea.h"
#include "textwindow.h"
#include "window1.h"
#include "window3.h"
#include "windowdownload.h"
#include "yield.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

#include <optional>

namespace {

// The start text from the end of its version line on.
const QString StartTextAfterVersion = QStringLiteral(
    "\n"
    "\n"
    "               KESTRUNE\n"
    "\n"
    "  Combinations of C, H, N, and O for a unit mass, exact mass of that composition, % "
    "relative intensity of M+1 and M+2 peaks, and number of rings and double bonds. (The latter "
    "indicates how many pairs of hydrogen atoms are missing from a saturated molecule).\n"
    "\n"
    "  Enter a mass, then run to see the results.\n"
    "  Apply the 'nitrogen rule' to only list parent peaks or rearrangement fragments.\n"
    "  Use 'additional elements' to include elements other than C, H, N, and O.\n"
    "  The print command in the file menu prints this text box.\n"
    "\n"
    "\r");
const QString StartText =
    QStringLiteral("  Version ") + QString::fromUtf8(release::VersionText) + StartTextAfterVersion;

// What the results area receives from one run with the built-in table: each printed piece and
// its character 13, as the engine gives it.
class Recorder final : public engine::RunHost {
public:
    explicit Recorder(bool nitrogen) : m_nitrogen(nitrogen) {}
    void setMassText(const std::string &) override {}
    bool nitrogenRule() override { return m_nitrogen; }
    void print(std::string_view text) override {
        output += QString::fromUtf8(text.data(), qsizetype(text.size())) + u'\r';
    }
    void yield() override {}
    QString output;

private:
    bool m_nitrogen;
};

QString engineOutput(const QString &mass, bool nitrogen) {
    engine::RunInput input;
    input.table = engine::parseElementTable(engine::builtInElementText()).rows;
    input.massText = mass.toStdString();
    Recorder recorder(nitrogen);
    engine::calculate(input, recorder);
    return recorder.output;
}

TextWindow *window() {
    return TextWindow::instance();
}
platform::TextArea *area() {
    return window()->textfield2();
}

int headerCount(const QString &text) {
    return int(text.count(QStringLiteral("    MASS ")));
}

void setBoxQuietly(QCheckBox *box, bool value) {
    const QSignalBlocker blocker(box);
    box->setChecked(value);
}

// A text widget's own key binding for a Ctrl combination, the way a line edit binds Ctrl+U on
// X11 ("delete to the start of the line"): the widget claims the combination before shortcuts
// are looked at and, when it gets the key, erases the text before the cursor. The offscreen
// platform binds keys as Windows does, so the tests put this binding in themselves.
class EraseToLineStart final : public QObject {
public:
    EraseToLineStart(QWidget *widget, Qt::Key key) : m_widget(widget), m_key(key) {
        widget->installEventFilter(this);
    }
    ~EraseToLineStart() override { m_widget->removeEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != m_key || key->modifiers() != Qt::ControlModifier) return false;
        if (event->type() == QEvent::ShortcutOverride) {
            event->accept(); // the widget's claim; it goes on to the widget like any event
            return false;
        }
        if (auto *line = qobject_cast<QLineEdit *>(m_widget)) {
            line->setSelection(0, line->cursorPosition());
            line->del();
        } else if (auto *text = qobject_cast<QPlainTextEdit *>(m_widget)) {
            QTextCursor cursor = text->textCursor();
            cursor.movePosition(QTextCursor::StartOfBlock, QTextCursor::KeepAnchor);
            cursor.removeSelectedText();
        }
        return true;
    }

private:
    QWidget *m_widget;
    Qt::Key m_key;
};

// The page-setup dialog answered with Cancel, so File > Print shows it and prints nothing.
class CancelledPrint final : public platform::PrintDialogs {
public:
    bool pageSetup(QPrinter &, QWidget *) override {
        ++pageSetupShown;
        return false;
    }
    bool print(QPrinter &, QWidget *) override { return false; }
    int pageSetupShown = 0;
};

// Gives the focus to a widget of the main window as a click would: the window is the active one
// and the widget is the application's focus widget.
bool focusInMainWindow(QWidget *widget) {
    window()->activateWindow();
    if (!QTest::qWaitForWindowActive(window())) return false;
    widget->setFocus(Qt::MouseFocusReason);
    return QTest::qWaitFor([widget] { return QApplication::focusWidget() == widget; });
}

// Pixels of the area painted in a colour that shows a selection, with or without the focus.
int highlightedPixels() {
    const QPalette standard = QApplication::palette(area());
    const QColor focused = standard.color(QPalette::Active, QPalette::Highlight);
    const QColor unfocused = standard.color(QPalette::Inactive, QPalette::Highlight);
    if (area()->palette().color(QPalette::Active, QPalette::Highlight) != focused) return -1;
    const QImage image = area()->grab().toImage();
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            if (colour == focused || colour == unfocused) ++count;
        }
    }
    return count;
}

struct EditStates {
    bool undo, cut, copy, paste;
};

QString editStates(const EditStates &states) {
    return QStringLiteral("undo %1 cut %2 copy %3 paste %4")
        .arg(states.undo)
        .arg(states.cut)
        .arg(states.copy)
        .arg(states.paste);
}

QString editStates() {
    return editStates({window()->EditUndo()->isEnabled(), window()->EditCut()->isEnabled(),
                       window()->EditCopy()->isEnabled(), window()->EditPaste()->isEnabled()});
}

// Chooses an item of the Edit menu as a user does: opens the menu and clicks the item.
void chooseFromEditMenu(QAction *item) {
    QMenu *menu = window()->Edit()->menu();
    menu->popup(window()->mapToGlobal(QPoint(60, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY(item->isEnabled());
    QSignalSpy triggered(item, &QAction::triggered);
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QTRY_COMPARE(triggered.count(), 1);
    QTRY_VERIFY(!menu->isVisible());
}

// One row for each text of the main window that the Edit items act on.
void addTextWidgetRows() {
    QTest::addColumn<bool>("inResultsArea");
    QTest::newRow("mass field") << false;
    QTest::newRow("results area") << true;
}

// Presses a key where a keyboard's keys go: into the open menu, or else to the focus widget.
void pressKey(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget *target = QApplication::activePopupWidget();
    if (!target) target = QApplication::focusWidget();
    QVERIFY(target);
    QTest::keyClick(target, key, modifiers);
}

// Opens the Edit menu without the mouse: Alt gives the menu bar the keyboard with File
// highlighted, Right moves on to Edit and Down opens it.
QMenu *openEditMenuWithKeys() {
    QMenu *menu = window()->Edit()->menu();
    pressKey(Qt::Key_Alt);
    pressKey(Qt::Key_Right);
    pressKey(Qt::Key_Down);
    return QTest::qWaitForWindowExposed(menu) && QApplication::activePopupWidget() == menu
               ? menu
               : nullptr;
}

// Moves down the open menu to the item and presses Return on it.
bool chooseWithKeys(QMenu *menu, QAction *item) {
    for (int step = 0; step < menu->actions().size() && menu->activeAction() != item; ++step)
        pressKey(Qt::Key_Down);
    if (menu->activeAction() != item) return false;
    pressKey(Qt::Key_Return);
    return QTest::qWaitFor([menu] { return !menu->isVisible(); });
}

} // namespace

class TestTextWindow : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();

    void startsWithStartText();
    void resultsAreaFontIsMonospaced();
    void returnRunsTheMassAndScrolls();
    void runWritesTheTruncatedMassBack();
    void clearEmptiesTheArea();
    void moreInfoInsertsAtTheInsertionPoint();
    void outputReplacesTheSelection();
    void printOfEmptyTextAddsOneLine();
    void nitrogenRuleRunsOnce_data();
    void nitrogenRuleRunsOnce();
    void additionalElementsNeverRuns();
    void menuCommandsActLikeTheButtons();
    void aboutPrintsTheStartTextAgain();
    void menuItemsAndShortcuts_data();
    void menuItemsAndShortcuts();
    void editItemsLeaveCopyAndPasteToTheFields();
    void fileShortcutsReachTheirItemsFromTheText_data();
    void fileShortcutsReachTheirItemsFromTheText();
    void editItemsFollowSelectionClipboardAndFocus();
    void editMenuCommandsActOnTheFocusedText_data();
    void editMenuCommandsActOnTheFocusedText();
    void editMenuFromTheKeyboardActsOnTheFocusedText_data();
    void editMenuFromTheKeyboardActsOnTheFocusedText();
    void menuBarLeftElsewhereLeavesTheTextAsAnyFocusChange_data();
    void menuBarLeftElsewhereLeavesTheTextAsAnyFocusChange();
    void editKeysActOnceInTheText_data();
    void editKeysActOnceInTheText();
    void resultsAreaHidesItsSelectionWithoutFocus();
    void resizingSizesTheResultsArea_data();
    void resizingSizesTheResultsArea();
    void runAtTheLimitStaysResponsive();
    void noSecondRunInsideARun();
    void quitEndsTheEventLoopWithZero();
    void closingTheMainWindowEndsTheProgram();

private:
    CancelledPrint m_printDialogs;
};

void TestTextWindow::initTestCase() {
    // No network: Check for updates... opens its window with the connection message at once.
    platform::setNetworkStatus([] { return false; });
    platform::setPrintDialogs(&m_printDialogs);
    QVERIFY(window()->isVisible());
    QCOMPARE(area()->text(), StartText);
    QCOMPARE(Module1::version, QString::fromUtf8(release::VersionText));
    QVERIFY(Module1::websource.startsWith(QStringLiteral("https://")));
    QVERIFY(Module1::websource.endsWith(QStringLiteral("/classes/programs/")));
}

void TestTextWindow::init() {
    setBoxQuietly(window()->checkbox1(), false);
    setBoxQuietly(window()->CheckBox2(), false);
    window()->FileApplynitrogenrule()->setChecked(false);
    window()->FileAdditionalelements()->setChecked(false);
    window()->setContentSize(500, 650);
    area()->setText(QString());
    window()->textfield1()->setText(QStringLiteral("100"));
}

void TestTextWindow::startsWithStartText() {
    // The opening printed it before any test touched the area; initTestCase compared it. Printed
    // again, it is the same text.
    Module1::about0();
    QCOMPARE(area()->text(), StartText);
}

void TestTextWindow::resultsAreaFontIsMonospaced() {
    // The report's columns line up only if every character is as wide as every other.
    const QFont font = area()->font();
    QCOMPARE(font.family(), QStringLiteral("Courier"));
    QCOMPARE(font.pixelSize(), 16);
    QVERIFY(QFontInfo(font).fixedPitch());
    const QFontMetricsF metrics(font);
    for (QChar c : QStringLiteral("i.1)M-W "))
        QCOMPARE(metrics.horizontalAdvance(c), metrics.horizontalAdvance(u'0'));
}

void TestTextWindow::returnRunsTheMassAndScrolls() {
    Module1::about0();
    const QString before = area()->text();
    const int endLine = area()->lineNumber(area()->textLength());
    QCOMPARE(endLine, 12);

    window()->textfield1()->setText(QStringLiteral("58"));
    window()->textfield1()->setFocus();
    QTest::keyClick(window()->textfield1(), Qt::Key_Return);

    const QString report = engineOutput(QStringLiteral("58"), false);
    QCOMPARE(area()->text(), before + report);
    QCOMPARE(report.size(), 598 + 2);

    // A longer report leaves room below the old end line for the view to start 20 lines on.
    area()->setText(QString());
    Module1::about0();
    const int startEnd = area()->lineNumber(area()->textLength());
    window()->textfield1()->setText(QStringLiteral("300"));
    QTest::keyClick(window()->textfield1(), Qt::Key_Return);
    QCOMPARE(area()->verticalScrollPosition(), startEnd + 20);
}

void TestTextWindow::runWritesTheTruncatedMassBack() {
    window()->textfield1()->setText(QStringLiteral("58.7"));
    window()->Pushbutton1()->click();
    QCOMPARE(window()->textfield1()->text(), QStringLiteral("58"));
    QCOMPARE(area()->text(), engineOutput(QStringLiteral("58"), false));
}

void TestTextWindow::clearEmptiesTheArea() {
    Module1::about();
    window()->textfield1()->setText(QStringLiteral("58"));
    QTest::mouseClick(window()->PushButton2(), Qt::LeftButton);
    QCOMPARE(area()->text(), QString());
    QCOMPARE(window()->textfield1()->text(), QStringLiteral("58"));

    // Clear, then Run: the report starts at the top of the area.
    QTest::mouseClick(window()->Pushbutton1(), Qt::LeftButton);
    QVERIFY(area()->text().startsWith(
        QStringLiteral("    MASS    58  C  H  N  O    M+1    M+2  RDB\r")));
}

void TestTextWindow::moreInfoInsertsAtTheInsertionPoint() {
    area()->setText(QStringLiteral("first line\nsecond line\n"));
    QTextCursor cursor = area()->textCursor();
    cursor.setPosition(5);
    area()->setTextCursor(cursor);
    // Enough lines that the view can start ten lines below the old end line.
    for (int i = 0; i < 5; ++i)
        Module1::Print(QStringLiteral("filler\nfiller\nfiller\nfiller\nfiller\nfiller\nfiller\n"));
    cursor.setPosition(5);
    area()->setTextCursor(cursor);
    const QString before = area()->text();
    const int endLine = area()->lineNumber(area()->textLength());

    QTest::mouseClick(window()->PushButton3(), Qt::LeftButton);

    const QString text = area()->text();
    const QString help = text.mid(5, text.size() - before.size());
    QCOMPARE(text.left(5) + text.mid(5 + help.size()), before);
    QVERIFY(help.startsWith(QStringLiteral("\n               KESTRUNE\n\n  This program")));
    QVERIFY(help.endsWith(QStringLiteral("lists exact masses with each formula.\n\r")));
    QCOMPARE(help.count(u'\n'), 7);
    // The help text is shorter than ten lines, so the line ten below the old end lies past the
    // last line: the view shows the end of the text.
    QVERIFY(endLine + 10 > area()->lineNumber(area()->textLength()));
    QCOMPARE(area()->verticalScrollBar()->value(), area()->verticalScrollBar()->maximum());
    QCOMPARE(area()->textCursor().position(), 5 + help.size());
}

void TestTextWindow::outputReplacesTheSelection() {
    area()->setText(QStringLiteral("keep REPLACE keep"));
    QTextCursor cursor = area()->textCursor();
    cursor.setPosition(5);
    cursor.setPosition(12, QTextCursor::KeepAnchor);
    area()->setTextCursor(cursor);
    window()->textfield1()->setText(QStringLiteral("2"));
    window()->Pushbutton1()->click();
    const QString report = engineOutput(QStringLiteral("2"), false);
    QCOMPARE(area()->text(), QStringLiteral("keep ") + report + QStringLiteral(" keep"));
}

void TestTextWindow::printOfEmptyTextAddsOneLine() {
    area()->setText(QStringLiteral("a"));
    area()->moveCursor(QTextCursor::End);
    Module1::Print(QString());
    QCOMPARE(area()->text(), QStringLiteral("a\r"));
    QCOMPARE(area()->lineNumber(area()->textLength()), 1);
}

void TestTextWindow::nitrogenRuleRunsOnce_data() {
    QTest::addColumn<bool>("throughMenu");
    QTest::newRow("box") << false;
    QTest::newRow("menu") << true;
}

void TestTextWindow::nitrogenRuleRunsOnce() {
    QFETCH(bool, throughMenu);
    window()->textfield1()->setText(QStringLiteral("58"));
    for (bool expected : {true, false}) {
        area()->setText(QString());
        if (throughMenu)
            window()->FileApplynitrogenrule()->trigger();
        else
            QTest::mouseClick(window()->checkbox1(), Qt::LeftButton);
        QCOMPARE(window()->checkbox1()->isChecked(), expected);
        QCOMPARE(window()->FileApplynitrogenrule()->isChecked(), expected);
        QCOMPARE(headerCount(area()->text()), 1);
        QCOMPARE(area()->text(), engineOutput(QStringLiteral("58"), expected));
    }
}

void TestTextWindow::additionalElementsNeverRuns() {
    window()->FileAdditionalelements()->trigger();
    QVERIFY(window()->CheckBox2()->isChecked());
    QVERIFY(window()->FileAdditionalelements()->isChecked());
    QVERIFY(Window1::instance()->isVisible());
    QTest::mouseClick(window()->CheckBox2(), Qt::LeftButton);
    QVERIFY(!window()->CheckBox2()->isChecked());
    QVERIFY(!window()->FileAdditionalelements()->isChecked());
    QVERIFY(!Window1::instance()->isVisible());
    QCOMPARE(area()->text(), QString());
}

void TestTextWindow::menuCommandsActLikeTheButtons() {
    window()->textfield1()->setText(QStringLiteral("58"));
    window()->FileRun()->trigger();
    QCOMPARE(area()->text(), engineOutput(QStringLiteral("58"), false));
    window()->FileClear()->trigger();
    QCOMPARE(area()->text(), QString());
    window()->FileMoreinfo()->trigger();
    QVERIFY(area()->text().startsWith(QStringLiteral("\n               KESTRUNE\n\n")));
    QCOMPARE(area()->text().count(u'\n'), 7);
}

void TestTextWindow::aboutPrintsTheStartTextAgain() {
    Module1::version.clear();
    area()->setText(QStringLiteral("x\ny\n"));
    QTextCursor cursor = area()->textCursor();
    cursor.setPosition(2);
    area()->setTextCursor(cursor);
    window()->FileAbout()->trigger();
    QCOMPARE(area()->text(), QStringLiteral("x\n") + StartText + QStringLiteral("y\n"));
    QCOMPARE(Module1::version, QString::fromUtf8(release::VersionText));
}

void TestTextWindow::menuItemsAndShortcuts_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shortcut");
    QTest::addColumn<bool>("alwaysEnabled");
    QTest::newRow("print") << "FilePrint"
                           << "Print"
                           << "Ctrl+P" << true;
    QTest::newRow("run") << "FileRun"
                         << "Run"
                         << "Ctrl+R" << true;
    QTest::newRow("clear") << "FileClear"
                           << "Clear"
                           << "" << true;
    QTest::newRow("nitrogen") << "FileApplynitrogenrule"
                              << "Apply nitrogen rule"
                              << "" << true;
    QTest::newRow("additional") << "FileAdditionalelements"
                                << "Additional elements"
                                << "" << true;
    QTest::newRow("isotopes") << "FileElementdata"
                              << "Show isotope data"
                              << "" << true;
    QTest::newRow("more info") << "FileMoreinfo"
                               << "More info"
                               << "" << true;
    QTest::newRow("update") << "FileUpdate"
                            << "Check for updates..."
                            << "Ctrl+U" << true;
    QTest::newRow("about") << "FileAbout"
                           << "About this program"
                           << "" << true;
    QTest::newRow("quit") << "FileQuit"
                          << "Quit"
                          << "Ctrl+Q" << true;
    QTest::newRow("undo") << "EditUndo"
                          << "Undo"
                          << "Ctrl+Z" << false;
    QTest::newRow("cut") << "EditCut"
                         << "Cut"
                         << "Ctrl+X" << false;
    QTest::newRow("copy") << "EditCopy"
                          << "Copy"
                          << "Ctrl+C" << false;
    QTest::newRow("paste") << "EditPaste"
                           << "Paste"
                           << "Ctrl+V" << false;
}

void TestTextWindow::menuItemsAndShortcuts() {
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(QString, shortcut);
    QFETCH(bool, alwaysEnabled);
    QAction *item = Menu::instance()->item(name);
    QVERIFY(item);
    QCOMPARE(item->text(), text);
    QCOMPARE(item->shortcut(), QKeySequence(shortcut));
    // The Edit items are enabled while they can act on the focused text; see
    // editItemsFollowSelectionClipboardAndFocus.
    if (alwaysEnabled) QVERIFY(item->isEnabled());
    QCOMPARE(window()->menuBar(), static_cast<QMenuBar *>(App::instance()->MenuBar));
}

void TestTextWindow::editItemsLeaveCopyAndPasteToTheFields() {
    QLineEdit *field = window()->textfield1();
    field->setText(QStringLiteral("1234"));
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1234"));
    field->clear();
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(field->text(), QStringLiteral("1234"));
    QCOMPARE(area()->text(), QString());

    // Ctrl+R from the field runs, through the File menu's shortcut.
    window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window()));
    field->setFocus();
    field->setText(QStringLiteral("2"));
    QTest::keyClick(field, Qt::Key_R, Qt::ControlModifier);
    QCOMPARE(area()->text(), engineOutput(QStringLiteral("2"), false));
}

void TestTextWindow::fileShortcutsReachTheirItemsFromTheText_data() {
    QTest::addColumn<bool>("inResultsArea");
    QTest::addColumn<bool>("widgetBindsTheKey");
    QTest::addColumn<QString>("item");
    QTest::addColumn<int>("key");

    const struct {
        const char *item;
        Qt::Key key;
        char letter;
    } shortcuts[] = {{"FileUpdate", Qt::Key_U, 'U'},
                     {"FileRun", Qt::Key_R, 'R'},
                     {"FilePrint", Qt::Key_P, 'P'},
                     {"FileQuit", Qt::Key_Q, 'Q'}};
    for (const bool inResultsArea : {false, true}) {
        for (const bool binds : {false, true}) {
            for (const auto &shortcut : shortcuts) {
                QTest::addRow("Ctrl+%c in the %s%s", shortcut.letter,
                              inResultsArea ? "results area" : "mass field",
                              binds ? ", which binds it" : "")
                    << inResultsArea << binds << shortcut.item << int(shortcut.key);
            }
        }
    }
}

// The File shortcuts are the menu's, wherever the focus is in the main window: they choose their
// item exactly once and never edit the text that has the focus (a line edit's own Ctrl+U would
// erase the mass).
void TestTextWindow::fileShortcutsReachTheirItemsFromTheText() {
    QFETCH(bool, inResultsArea);
    QFETCH(bool, widgetBindsTheKey);
    QFETCH(QString, item);
    QFETCH(int, key);

    QLineEdit *field = window()->textfield1();
    field->setText(QStringLiteral("58"));
    field->setCursorPosition(1);
    area()->setText(QStringLiteral("earlier output\n"));
    QTextCursor cursor = area()->textCursor();
    cursor.setPosition(7);
    area()->setTextCursor(cursor);
    QWidget *focused = inResultsArea ? static_cast<QWidget *>(area()) : field;
    QVERIFY(focusInMainWindow(focused));
    m_printDialogs.pageSetupShown = 0;
    QAction *action = Menu::instance()->item(item);
    QSignalSpy triggered(action, &QAction::triggered);
    std::optional<EraseToLineStart> binding;
    if (widgetBindsTheKey) binding.emplace(focused, Qt::Key(key));

    if (item == u"FileQuit") {
        QTimer::singleShot(0, focused, [focused, key, &triggered] {
            QTest::keyClick(focused, Qt::Key(key), Qt::ControlModifier);
            // Had the key not reached Quit, the loop would never end.
            if (triggered.isEmpty()) QCoreApplication::exit(1);
        });
        QCOMPARE(QCoreApplication::exec(), 0);
    } else {
        QTest::keyClick(focused, Qt::Key(key), Qt::ControlModifier);
    }

    QCOMPARE(triggered.count(), 1);
    QCOMPARE(field->text(), QStringLiteral("58"));
    if (item == u"FileRun") {
        QCOMPARE(area()->text(), QStringLiteral("earlier") +
                                     engineOutput(QStringLiteral("58"), false) +
                                     QStringLiteral(" output\n"));
    } else {
        QCOMPARE(area()->text(), QStringLiteral("earlier output\n"));
    }
    QCOMPARE(m_printDialogs.pageSetupShown, item == u"FilePrint" ? 1 : 0);
    WindowDownload *update = WindowDownload::existing();
    QCOMPARE(update != nullptr, item == u"FileUpdate");
    if (update) {
        QTRY_VERIFY(update->isVisible());
        QVERIFY(update->StaticText1()->text().startsWith(
            QStringLiteral("Web connection was unsuccessful.")));
        QTest::mouseClick(update->PushButton1(), Qt::LeftButton);
        QTRY_VERIFY(!WindowDownload::existing());
    }
}

void TestTextWindow::editItemsFollowSelectionClipboardAndFocus() {
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QLineEdit *field = window()->textfield1();
    field->setText(QStringLiteral("1234"));
    area()->setText(QStringLiteral("results\n"));

    // The mass field: nothing selected, nothing to undo, nothing to paste.
    QVERIFY(focusInMainWindow(field));
    QCOMPARE(editStates(), editStates({false, false, false, false}));
    field->setSelection(1, 2);
    QCOMPARE(editStates(), editStates({false, true, true, false}));
    clipboard->setText(QStringLiteral("7"));
    QCOMPARE(editStates(), editStates({false, true, true, true}));
    QTest::keyClick(field, Qt::Key_9);
    QCOMPARE(field->text(), QStringLiteral("194"));
    QCOMPARE(editStates(), editStates({true, false, false, true}));

    // The results area: editable like the field, with its own selection and history.
    QVERIFY(focusInMainWindow(area()));
    QCOMPARE(editStates(), editStates({false, false, false, true}));
    QTextCursor cursor = area()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(3, QTextCursor::KeepAnchor);
    area()->setTextCursor(cursor);
    QCOMPARE(editStates(), editStates({false, true, true, true}));
    QTest::keyClick(area(), Qt::Key_X);
    QCOMPARE(area()->text(), QStringLiteral("xults\n"));
    QCOMPARE(editStates(), editStates({true, false, false, true}));
    clipboard->clear();
    QCOMPARE(editStates(), editStates({true, false, false, false}));

    // A button has the focus: no text to act on.
    QVERIFY(focusInMainWindow(window()->Pushbutton1()));
    QCOMPARE(editStates(), editStates({false, false, false, false}));

    // Back in the field, the items follow its state again; a read-only text can only be copied.
    QVERIFY(focusInMainWindow(field));
    field->selectAll();
    QCOMPARE(editStates(), editStates({true, true, true, false}));
    area()->setReadOnly(true);
    area()->selectAll();
    clipboard->setText(QStringLiteral("7"));
    QVERIFY(focusInMainWindow(area()));
    QCOMPARE(editStates(), editStates({false, false, true, false}));
    area()->setReadOnly(false);
}

void TestTextWindow::editMenuCommandsActOnTheFocusedText_data() {
    addTextWidgetRows();
}

// Copy, Cut, Paste and Undo chosen from the Edit menu act on the text that has the focus.
void TestTextWindow::editMenuCommandsActOnTheFocusedText() {
    QFETCH(bool, inResultsArea);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QLineEdit *field = window()->textfield1();
    field->setText(QStringLiteral("1234"));
    area()->setText(QStringLiteral("1234"));
    QWidget *focused = inResultsArea ? static_cast<QWidget *>(area()) : field;
    const auto text = [&] { return inResultsArea ? area()->text() : field->text(); };
    const auto select = [&](int from, int to) {
        if (inResultsArea) {
            QTextCursor cursor = area()->textCursor();
            cursor.setPosition(from);
            cursor.setPosition(to, QTextCursor::KeepAnchor);
            area()->setTextCursor(cursor);
        } else {
            field->setSelection(from, to - from);
        }
    };
    QVERIFY(focusInMainWindow(focused));

    select(1, 3);
    chooseFromEditMenu(window()->EditCopy());
    QCOMPARE(clipboard->text(), QStringLiteral("23"));
    QCOMPARE(text(), QStringLiteral("1234"));
    QCOMPARE(QApplication::focusWidget(), focused);

    select(0, 1);
    chooseFromEditMenu(window()->EditCut());
    QCOMPARE(clipboard->text(), QStringLiteral("1"));
    QCOMPARE(text(), QStringLiteral("234"));

    select(3, 3);
    chooseFromEditMenu(window()->EditPaste());
    QCOMPARE(text(), QStringLiteral("2341"));

    chooseFromEditMenu(window()->EditUndo());
    QCOMPARE(text(), QStringLiteral("234"));
    // The other text was not touched.
    QCOMPARE(inResultsArea ? field->text() : area()->text(), QStringLiteral("1234"));
}

void TestTextWindow::editMenuFromTheKeyboardActsOnTheFocusedText_data() {
    addTextWidgetRows();
}

// The Edit menu reached through the menu bar with the keyboard: the menu bar takes the focus
// while it is used, and the items stay on the text that had the focus before.
void TestTextWindow::editMenuFromTheKeyboardActsOnTheFocusedText() {
    QFETCH(bool, inResultsArea);
    // A row that fails half-way leaves no menu open and the menu bar without the keyboard.
    const auto leaveTheMenus = qScopeGuard([] {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (auto *bar = qobject_cast<QMenuBar *>(QApplication::focusWidget()))
            QTest::keyClick(bar, Qt::Key_Escape);
    });
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    QLineEdit *field = window()->textfield1();
    field->clear();
    // What the other text holds; Escape pressing "Clear" as well would empty the area.
    const QString otherText = inResultsArea ? QString() : QStringLiteral("earlier output\n");
    area()->setText(otherText);
    QWidget *focused = inResultsArea ? static_cast<QWidget *>(area()) : field;
    const auto text = [&] { return inResultsArea ? area()->text() : field->text(); };
    const auto hasSelection = [&] {
        return inResultsArea ? area()->textCursor().hasSelection() : field->hasSelectedText();
    };
    QVERIFY(focusInMainWindow(focused));
    // What the window's activation leaves to do is done before a user types.
    QCoreApplication::processEvents();
    QTest::keyClicks(focused, QStringLiteral("1234"));
    QTest::keyClick(focused, Qt::Key_Home);
    QTest::keyClick(focused, Qt::Key_End, Qt::ShiftModifier);
    QVERIFY(hasSelection());

    QMenu *menu = openEditMenuWithKeys();
    QVERIFY(menu);
    QVERIFY(QApplication::focusWidget() != focused);
    QCOMPARE(editStates(), editStates({true, true, true, false}));
    QVERIFY(hasSelection());
    if (inResultsArea) QVERIFY(highlightedPixels() > 50);
    QVERIFY(chooseWithKeys(menu, window()->EditCopy()));
    QCOMPARE(clipboard->text(), QStringLiteral("1234"));
    QCOMPARE(text(), QStringLiteral("1234"));
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    // Paste at the end, once.
    QTest::keyClick(focused, Qt::Key_End);
    QVERIFY(!hasSelection());
    menu = openEditMenuWithKeys();
    QVERIFY(menu);
    QCOMPARE(editStates(), editStates({true, false, false, true}));
    QSignalSpy pasteChosen(window()->EditPaste(), &QAction::triggered);
    QVERIFY(chooseWithKeys(menu, window()->EditPaste()));
    QCOMPARE(pasteChosen.count(), 1);
    QCOMPARE(text(), QStringLiteral("12341234"));
    QTRY_COMPARE(QApplication::focusWidget(), focused);

    // Escape closes the menu, and again leaves the menu bar: back in the text, nothing changed.
    menu = openEditMenuWithKeys();
    QVERIFY(menu);
    pressKey(Qt::Key_Escape);
    QTRY_VERIFY(!menu->isVisible());
    pressKey(Qt::Key_Escape);
    QTRY_COMPARE(QApplication::focusWidget(), focused);
    QCOMPARE(text(), QStringLiteral("12341234"));
    QCOMPARE(editStates(), editStates({true, false, false, true}));
    // The other text was not touched.
    QCOMPARE(inResultsArea ? field->text() : area()->text(), otherText);
}

void TestTextWindow::menuBarLeftElsewhereLeavesTheTextAsAnyFocusChange_data() {
    QTest::addColumn<bool>("inResultsArea");
    QTest::addColumn<QString>("leaving");
    QTest::addColumn<bool>("shownWhileAway");
    QTest::addColumn<QString>("typedBack");
    // The mass field holds "100" with "00" selected. Left by a click, it drops the selection,
    // and Backtab back into it selects all of it, so 44 replaces the whole text. Another window
    // taking the focus leaves the selection, so 44 replaces "00".
    QTest::newRow("mass field, click in the area") << false << "click" << false << "44";
    QTest::newRow("mass field, menu dropped, click in the area")
        << false << "menu, click" << false << "44";
    QTest::newRow("mass field, another window") << false << "window" << true << "144";
    // The area holds "KESTRUNE" selected. However the focus leaves it, the selection is kept
    // but not painted; back in the area, 44 replaces it.
    QTest::newRow("results area, click in the field") << true << "click" << false << "44\n";
    QTest::newRow("results area, menu dropped, click in the field")
        << true << "menu, click" << false << "44\n";
    QTest::newRow("results area, another window") << true << "window" << false << "44\n";
}

// The menu bar taken with Alt and then left for somewhere other than the text that had the
// focus: the text ends as that focus change leaves it without the menu bar, which the test
// also does, once, for comparison.
void TestTextWindow::menuBarLeftElsewhereLeavesTheTextAsAnyFocusChange() {
    QFETCH(bool, inResultsArea);
    QFETCH(QString, leaving);
    QFETCH(bool, shownWhileAway);
    QFETCH(QString, typedBack);
    Window3 *isotopes = Window3::instance();
    const auto leaveTheMenusAndWindows = qScopeGuard([isotopes] {
        while (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (auto *bar = qobject_cast<QMenuBar *>(QApplication::focusWidget()))
            QTest::keyClick(bar, Qt::Key_Escape);
        isotopes->hide();
    });
    QLineEdit *field = window()->textfield1();
    QWidget *focused = inResultsArea ? static_cast<QWidget *>(area()) : field;
    QWidget *other = inResultsArea ? static_cast<QWidget *>(field) : area();

    // The way there and back, through the menu bar or not; what it gives is the text after 44
    // is typed back in, and whether the selection was painted while the text was left.
    const auto goAwayAndBack = [&](bool throughMenuBar) -> QString {
        init();
        area()->setText(inResultsArea ? QStringLiteral("KESTRUNE\n") : QString());
        if (!focusInMainWindow(focused)) return QStringLiteral("no focus");
        QCoreApplication::processEvents();
        if (inResultsArea) {
            QTest::keyClick(area(), Qt::Key_Home, Qt::ControlModifier);
            QTest::keyClick(area(), Qt::Key_End, Qt::ShiftModifier);
        } else {
            QTest::keyClick(field, Qt::Key_End);
            QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
            QTest::keyClick(field, Qt::Key_Left, Qt::ShiftModifier);
        }
        if (throughMenuBar) {
            pressKey(Qt::Key_Alt);
            if (!qobject_cast<QMenuBar *>(QApplication::focusWidget()))
                return QStringLiteral("Alt left the focus alone");
            if (leaving.startsWith(QStringLiteral("menu"))) {
                pressKey(Qt::Key_Down);
                QWidget *menu = QApplication::activePopupWidget();
                if (!menu || !QTest::qWaitForWindowExposed(menu)) return QStringLiteral("no menu");
                pressKey(Qt::Key_Escape);
                if (!QTest::qWaitFor([menu] { return !menu->isVisible(); }))
                    return QStringLiteral("menu stays");
            }
        }

        bool shown = false;
        if (leaving == QLatin1String("window")) {
            isotopes->show();
            isotopes->activateWindow();
            if (!QTest::qWaitForWindowActive(isotopes)) return QStringLiteral("not activated");
            QTest::mouseClick(isotopes->ListBox1()->viewport(), Qt::LeftButton, {}, QPoint(20, 10));
            shown = inResultsArea ? highlightedPixels() > 0 : field->hasSelectedText();
            window()->activateWindow();
            if (!QTest::qWaitForWindowActive(window())) return QStringLiteral("not back");
        } else {
            // An empty part of the area, below its text, or the middle of the field.
            QWidget *clicked = inResultsArea ? other : area()->viewport();
            const QPoint spot = inResultsArea ? other->rect().center()
                                              : QPoint(20, area()->viewport()->height() - 20);
            QTest::mouseClick(clicked, Qt::LeftButton, {}, spot);
            if (QApplication::focusWidget() != other) return QStringLiteral("click took no focus");
            shown = inResultsArea ? highlightedPixels() > 0 : field->hasSelectedText();
            // Back with the keyboard: Backtab from the area to the field, Tab from the field to
            // the area, passing "Run" and "Apply nitrogen rule" either way.
            for (int step = 0; step < 3; ++step)
                pressKey(Qt::Key_Tab, inResultsArea ? Qt::NoModifier : Qt::ShiftModifier);
        }
        if (QApplication::focusWidget() != focused) return QStringLiteral("not back in the text");
        QTest::keyClicks(focused, QStringLiteral("44"));
        return (inResultsArea ? area()->text() : field->text()) +
               (shown ? QStringLiteral(" (shown while away)") : QString());
    };

    const QString expected =
        typedBack + (shownWhileAway ? QStringLiteral(" (shown while away)") : QString());
    QCOMPARE(goAwayAndBack(false), expected);
    QCOMPARE(goAwayAndBack(true), expected);
    if (!inResultsArea) {
        // The run is for what the field shows.
        QTest::keyClick(field, Qt::Key_Return);
        QVERIFY(area()->text().endsWith(engineOutput(typedBack, false)));
    }
}

void TestTextWindow::editKeysActOnceInTheText_data() {
    addTextWidgetRows();
}

// With the Edit items enabled, their shortcuts Ctrl+C, Ctrl+V, Ctrl+Z and Ctrl+X are the same keys
// the text widgets bind for themselves; the widget acts, once, and the item is not chosen as well.
void TestTextWindow::editKeysActOnceInTheText() {
    QFETCH(bool, inResultsArea);
    QClipboard *clipboard = QGuiApplication::clipboard();
    clipboard->setText(QStringLiteral("old"));
    QLineEdit *field = window()->textfield1();
    field->setText(QStringLiteral("12"));
    area()->setText(QStringLiteral("12"));
    QWidget *focused = inResultsArea ? static_cast<QWidget *>(area()) : field;
    QVERIFY(focusInMainWindow(focused));
    if (inResultsArea)
        area()->selectAll();
    else
        field->selectAll();
    QVERIFY(window()->EditCopy()->isEnabled());
    QSignalSpy undoChosen(window()->EditUndo(), &QAction::triggered);
    QSignalSpy cutChosen(window()->EditCut(), &QAction::triggered);
    QSignalSpy copyChosen(window()->EditCopy(), &QAction::triggered);
    QSignalSpy pasteChosen(window()->EditPaste(), &QAction::triggered);
    QSignalSpy clipboardChanged(clipboard, &QClipboard::dataChanged);
    const auto text = [&] { return inResultsArea ? area()->text() : field->text(); };

    QTest::keyClick(focused, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(clipboard->text(), QStringLiteral("12"));
    QCOMPARE(clipboardChanged.count(), 1);
    QTest::keyClick(focused, Qt::Key_End);
    QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral("1212"));
    QVERIFY(window()->EditUndo()->isEnabled());
    QTest::keyClick(focused, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral("12"));
    QTest::keyClick(focused, Qt::Key_Home);
    QTest::keyClick(focused, Qt::Key_Right, Qt::ShiftModifier);
    QVERIFY(window()->EditCut()->isEnabled());
    QTest::keyClick(focused, Qt::Key_X, Qt::ControlModifier);
    QCOMPARE(text(), QStringLiteral("2"));
    QCOMPARE(clipboard->text(), QStringLiteral("1"));
    QCOMPARE(clipboardChanged.count(), 2);
    QCOMPARE(undoChosen.count(), 0);
    QCOMPARE(cutChosen.count(), 0);
    QCOMPARE(copyChosen.count(), 0);
    QCOMPARE(pasteChosen.count(), 0);
}

// The results area does not show its selection while it lacks the focus, and shows it again
// when it gets the focus back.
void TestTextWindow::resultsAreaHidesItsSelectionWithoutFocus() {
    QVERIFY(area()->hideSelection());
    area()->setText(QStringLiteral("selected text\nmore text\n"));
    QTextCursor cursor = area()->textCursor();
    cursor.setPosition(0);
    cursor.setPosition(18, QTextCursor::KeepAnchor);
    area()->setTextCursor(cursor);

    QVERIFY(focusInMainWindow(area()));
    QVERIFY(highlightedPixels() > 100);
    QVERIFY(focusInMainWindow(window()->textfield1()));
    QCOMPARE(highlightedPixels(), 0);
    QVERIFY(area()->textCursor().hasSelection());
    QVERIFY(focusInMainWindow(area()));
    QVERIFY(highlightedPixels() > 100);

    // A menu opened over the window leaves the selection in view.
    QMenu *menu = window()->Edit()->menu();
    menu->popup(window()->mapToGlobal(QPoint(60, 20)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QVERIFY(highlightedPixels() > 100);
    menu->close();
    QTRY_VERIFY(!menu->isVisible());
}

void TestTextWindow::resizingSizesTheResultsArea_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("design size") << 500 << 650;
    QTest::newRow("wider") << 900 << 700;
    QTest::newRow("minimum") << 64 << 64;
}

void TestTextWindow::resizingSizesTheResultsArea() {
    QFETCH(int, width);
    QFETCH(int, height);
    window()->setContentSize(width, height);
    QTRY_COMPARE(window()->Width(), width);
    QTRY_COMPARE(window()->Height(), height);
    QCOMPARE(area()->width(), width - 25);
    QCOMPARE(area()->height(), height - 60);
}

void TestTextWindow::runAtTheLimitStaysResponsive() {
    window()->textfield1()->setText(QStringLiteral("100000"));
    const std::uint64_t roundsBefore = platform::backgroundEventRounds();
    window()->Pushbutton1()->click();
    const QString text = area()->text();
    QVERIFY(text.endsWith(QString::fromStdString(engine::rowLimitMessage(engine::DefaultRowLimit)) +
                          QStringLiteral("\r\r")));
    QVERIFY(platform::backgroundEventRounds() > roundsBefore);
    area()->setText(QString());
}

void TestTextWindow::noSecondRunInsideARun() {
    // A timer fires from the run's first yield that serves events; pressing Run from it must not
    // start a second run. Every clock reading of the yield serves events here, so the timer
    // fires inside the run however fast the machine is.
    platform::setMillisecondsBetweenEventRounds(0);
    const auto restore = qScopeGuard([] {
        platform::setMillisecondsBetweenEventRounds(
            platform::DefaultMillisecondsBetweenEventRounds);
    });
    window()->textfield1()->setText(QStringLiteral("500"));
    int headersWhenPressed = -1;
    QTimer::singleShot(0, window(), [&headersWhenPressed] {
        headersWhenPressed = headerCount(area()->text());
        window()->Pushbutton1()->click();
    });
    window()->Pushbutton1()->click();
    // Pressed while the run was still enumerating, before its report was printed.
    QCOMPARE(headersWhenPressed, 0);
    QCOMPARE(headerCount(area()->text()), 1);
    area()->setText(QString());
}

void TestTextWindow::quitEndsTheEventLoopWithZero() {
    QTimer::singleShot(0, window(), [] { window()->FileQuit()->trigger(); });
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(window()->isVisible());
}

void TestTextWindow::closingTheMainWindowEndsTheProgram() {
    QTimer::singleShot(0, window(), [] { window()->close(); });
    QCOMPARE(QCoreApplication::exec(), 0);
}

KESTRUNE_TEST_MAIN(TestTextWindow)
#include "test_textwindow.moc"

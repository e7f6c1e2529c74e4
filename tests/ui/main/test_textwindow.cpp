// The main window driven as a user drives it: typing a mass, Return, the buttons, the option
// boxes and the File menu, with the results area's exact text and scroll position checked.

#include "kestrunetest.h"

#include "elementtable.h"
#include "menu.h"
#include "module1.h"
#include "module1strings.h"
#include "release.h"
#include "run.h"
#include "textarea.h"
#include "textwindow.h"
#include "window1.h"
#include "yield.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>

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
    void resizingSizesTheResultsArea_data();
    void resizingSizesTheResultsArea();
    void runAtTheLimitStaysResponsive();
    void noSecondRunInsideARun();
    void quitEndsTheEventLoopWithZero();
    void closingTheMainWindowEndsTheProgram();
};

void TestTextWindow::initTestCase() {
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
    QTest::addColumn<bool>("enabled");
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
    QFETCH(bool, enabled);
    QAction *item = Menu::instance()->item(name);
    QVERIFY(item);
    QCOMPARE(item->text(), text);
    QCOMPARE(item->shortcut(), QKeySequence(shortcut));
    QCOMPARE(item->isEnabled(), enabled);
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

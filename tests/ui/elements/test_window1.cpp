// The "Additional Elements" window as the user meets it: its shipped texts, the counts that a
// run takes from it, Clear, Close, and the "Edit isotopes" popup that loads the element editor.

#include "kestrunetest.h"

#include "builtintable.h"
#include "popuprows.h"

#include "elementtable.h"
#include "listbox.h"
#include "popupmenu.h"
#include "textarea.h"
#include "textwindow.h"
#include "window1.h"
#include "window2.h"
#include "window3.h"

#include <QAction>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

namespace {

// Every 13 becomes 10 before the split, so a report with either line end reads as a list of lines;
// a text that ends in a line end gives an empty last entry, e.g. "a\rb\n" gives "a", "b" and "".
QStringList linesOf(const QString &text) {
    QString lineFeeds = text;
    lineFeeds.replace(u'\r', u'\n');
    return lineFeeds.split(u'\n');
}

} // namespace

class TestWindow1 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void shipsCaptionLabelsCountsAndPopupRows();
    void runReportsTheAdditionalElementsIntoTheMainWindow();
    void runScrollsToTheNotedEndLinePlusTwenty();
    void clearResetsEveryCountAndPrintsNothing();
    void popupChoiceLoadsTheEditor_data();
    void popupChoiceLoadsTheEditor();
    void popupChoiceByKeyboardLoadsTheEditor();
    void popupPromptOrNoRowClearsTheListSelection_data();
    void popupPromptOrNoRowClearsTheListSelection();
    void popupRowOperationsRaiseNoSelectionChange();
    void labelPressShowsTheIsotopes_data();
    void labelPressShowsTheIsotopes();
    void closeHidesOnlyThisWindowAndCountsStillApply();
    void windowManagerCloseOnlyHides();

private:
    // The windows are single instances kept for the whole program, so each test's changes reach
    // the next unless init and cleanup undo them.
    TextWindow *main() { return TextWindow::instance(); }
};

// Every test starts with the main window's PushButton2 pressed, mass 100 and the
// additional-elements option on, which must leave Window1 shown.
void TestWindow1::init() {
    main()->PushButton2()->click();
    main()->textfield1()->setText(QStringLiteral("100"));
    main()->CheckBox2()->setChecked(true);
    QVERIFY(Window1::instance()->isVisible());
}

void TestWindow1::cleanup() {
    // Clear sets every count back to "0"; then the option goes off, the main window is shown again
    // after tests that hide it, and the popup returns to its prompt row, which also clears the
    // isotope list's selection.
    Window1::instance()->PushButton2()->click();
    main()->CheckBox2()->setChecked(false);
    main()->show();
    Window1::instance()->PopupMenu1()->setSelectedRowIndex(0);
}

void TestWindow1::shipsCaptionLabelsCountsAndPopupRows() {
    Window1 *window = Window1::instance();
    QCOMPARE(window->windowTitle(), QStringLiteral("Additional Elements"));
    QCOMPARE(window->Label1()->text(), QStringLiteral("Elements other than C, H, N, O"));
    QCOMPARE(window->Label2()->text(), QStringLiteral("How many of each?"));

    // Label k sits beside count field k; the nine names follow the table rows that come after C,
    // H, N and O.
    const QStringList labels = {"F", "Cl", "Br", "I", "Si", "P", "S", "X", "Xx"};
    // This starts below any real position, so the first label passes whatever its top.
    int previousTop = -1;
    for (int k = 0; k < Window1::MemberCount; ++k) {
        QCOMPARE(window->Label3(k)->text(), labels.at(k));
        QCOMPARE(window->textfield1(k)->text(), QStringLiteral("0"));
        // Top to bottom in table order.
        QVERIFY(window->Label3(k)->y() > previousTop);
        previousTop = window->Label3(k)->y();
    }

    platform::PopupMenu *popup = window->PopupMenu1();
    // The prompt row plus the 13 table rows gives the 14 rows checked next.
    QCOMPARE(popupRows(), QStringList{QStringLiteral("Edit isotopes")} + builtInNames());
    QCOMPARE(popupRows().size(), 14);
    // Row 0 is the prompt, so opening selects no element.
    QCOMPARE(popup->SelectedRowIndex(), 0);

    // The three buttons and the popup are made 30 high as the window opens; "Show isotopes"
    // keeps its design height.
    QCOMPARE(window->PushButton1()->height(), 30);
    QCOMPARE(window->PushButton2()->height(), 30);
    QCOMPARE(window->PushButton3()->height(), 30);
    QCOMPARE(popup->height(), 30);
    QCOMPARE(window->PushButton4()->height(), 20);
    QCOMPARE(window->size(), QSize(225, 300));
}

void TestWindow1::runReportsTheAdditionalElementsIntoTheMainWindow() {
    Window1 *window = Window1::instance();
    // The main window is hidden first so that the run can be seen to show it again.
    main()->hide();
    window->textfield1(1)->clear();
    // keyClicks types as the user would, so the field's own key handling takes part; field 1 is
    // the Cl count.
    QTest::keyClicks(window->textfield1(1), QStringLiteral("1"));
    main()->textfield1()->clear();
    QTest::keyClicks(main()->textfield1(), QStringLiteral("50"));

    window->PushButton3()->click();

    const QStringList lines = linesOf(main()->textfield2()->text());
    // On failure the whole text is printed, since each line check below would show only one line.
    QVERIFY2(lines.size() >= 7, qPrintable(main()->textfield2()->text()));
    // The report opens with the additional elements that were counted, here one Cl, then the
    // column header and two formulas for mass 50.
    QCOMPARE(lines.at(0), QStringLiteral("1 Cl"));
    QCOMPARE(lines.at(1), QStringLiteral("    MASS    15  C  H  N  O    M+1    M+2  RDB"));
    QCOMPARE(lines.at(2), QStringLiteral("   ----------- -- -- -- --   ----   ----  ---"));
    QCOMPARE(lines.at(3), QStringLiteral("   1)  49.9797  0  1  1  0   0.38  32.40  0.5"));
    QCOMPARE(lines.at(4), QStringLiteral("   2)  49.9923  1  3  0  0   1.17  32.40  0.0"));
    // A blank line follows the formulas.
    QCOMPARE(lines.at(5), QString());
    QVERIFY(main()->isVisible());
}

void TestWindow1::runScrollsToTheNotedEndLinePlusTwenty() {
    Window1 *window = Window1::instance();
    platform::TextArea *area = main()->textfield2();
    QStringList earlier;
    for (int line = 0; line < 40; ++line)
        earlier << QStringLiteral("earlier line %1").arg(line);
    area->setText(earlier.join(u'\n') + u'\n');
    area->moveCursor(QTextCursor::End);
    window->textfield1(1)->setText(QStringLiteral("1"));
    main()->textfield1()->setText(QStringLiteral("200"));

    window->PushButton3()->click();

    // The text ended on line 40; the report is long enough that line 40 + 20 can stand at the
    // top of the view.
    QVERIFY2(area->blockCount() > 40 + 20 + 40, qPrintable(QString::number(area->blockCount())));
    QCOMPARE(linesOf(area->text()).at(40), QStringLiteral("1 Cl"));
    QCOMPARE(area->verticalScrollPosition(), 40 + 20);
}

void TestWindow1::clearResetsEveryCountAndPrintsNothing() {
    Window1 *window = Window1::instance();
    main()->textfield2()->setText(QStringLiteral("kept"));
    // Decimals, letters, signs, an empty field and large numbers are all reset alike.
    const QStringList typed = {"1", "2.5", "abc", "-3", "", "7", "0", "x1", "99"};
    for (int k = 0; k < Window1::MemberCount; ++k)
        window->textfield1(k)->setText(typed.at(k));

    window->PushButton2()->click();

    for (int k = 0; k < Window1::MemberCount; ++k)
        QCOMPARE(window->textfield1(k)->text(), QStringLiteral("0"));
    // Clear prints nothing and leaves the option on.
    QCOMPARE(main()->textfield2()->text(), QStringLiteral("kept"));
    QVERIFY(main()->CheckBox2()->isChecked());
}

// popupRow is the table row plus one, since popup row 0 is the prompt; rowField is the table row
// as text in the editor's row field, e.g. popup row 6 is table row 5, Cl.
void TestWindow1::popupChoiceLoadsTheEditor_data() {
    QTest::addColumn<int>("popupRow");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QString>("rowField");

    QTest::newRow("C, the first base row")
        << 1 << QStringList{"C", "12", "12.0000", "4", "1.120", "0"} << "0";
    QTest::newRow("Cl, an additional row")
        << 6 << QStringList{"Cl", "35", "34.96885", "1", "0", "32.40"} << "5";
    QTest::newRow("Xx, the last row") << 13 << QStringList{"Xx", "0", "0", "0", "0", "0"} << "12";
}

void TestWindow1::popupChoiceLoadsTheEditor() {
    QFETCH(int, popupRow);
    QFETCH(QStringList, fields);
    QFETCH(QString, rowField);

    // Both windows are hidden first, so the checks below show that the choice itself opens the
    // editor and leaves the isotopes window closed.
    Window2::instance()->hide();
    Window3::instance()->hide();
    Window1::instance()->PopupMenu1()->setSelectedRowIndex(popupRow);

    Window2 *editor = Window2::instance();
    QVERIFY(editor->isVisible());
    for (int i = 0; i < Window2::MemberCount; ++i)
        QCOMPARE(editor->textfield1(i)->text(), fields.at(i));
    QCOMPARE(editor->textfield2()->text(), rowField);
    // The isotope list follows the choice, one row lower than the popup.
    QCOMPARE(Window3::instance()->ListBox1()->SelectedRowIndex(), popupRow - 1);
    QVERIFY(!Window3::instance()->isVisible());
    // Cancel hides the editor again for the next test.
    editor->PushButton1()->click();
}

void TestWindow1::popupChoiceByKeyboardLoadsTheEditor() {
    platform::PopupMenu *popup = Window1::instance()->PopupMenu1();
    QSignalSpy choices(popup, &platform::PopupMenu::SelectionChanged);
    popup->setFocus();
    // From the prompt row, one Down moves to row 1, C, and raises one SelectionChanged, which
    // loads the editor just as a click would.
    QTest::keyClick(popup, Qt::Key_Down);
    QCOMPARE(choices.count(), 1);
    QCOMPARE(popup->SelectedRowIndex(), 1);
    QCOMPARE(Window2::instance()->textfield1(0)->text(), QStringLiteral("C"));
    QCOMPARE(Window2::instance()->textfield2()->text(), QStringLiteral("0"));
    QCOMPARE(Window3::instance()->ListBox1()->SelectedRowIndex(), 0);
    Window2::instance()->PushButton1()->click();
}

void TestWindow1::popupPromptOrNoRowClearsTheListSelection_data() {
    QTest::addColumn<int>("popupRow");
    QTest::newRow("the prompt row") << 0;
    QTest::newRow("no row at all") << -1;
}

// The editor keeps the texts typed into it and stays hidden; only the isotope list loses its
// selection, going from row 7 to -1.
void TestWindow1::popupPromptOrNoRowClearsTheListSelection() {
    QFETCH(int, popupRow);
    Window2 *editor = Window2::instance();
    editor->hide();
    for (int i = 0; i < Window2::MemberCount; ++i)
        editor->textfield1(i)->setText(QStringLiteral("typed %1").arg(i));
    editor->textfield2()->setText(QStringLiteral("4"));
    Window3::instance()->ListBox1()->setSelectedRowIndex(7);

    Window1::instance()->PopupMenu1()->setSelectedRowIndex(popupRow);

    QCOMPARE(Window3::instance()->ListBox1()->SelectedRowIndex(), -1);
    QVERIFY(!editor->isVisible());
    for (int i = 0; i < Window2::MemberCount; ++i)
        QCOMPARE(editor->textfield1(i)->text(), QStringLiteral("typed %1").arg(i));
    QCOMPARE(editor->textfield2()->text(), QStringLiteral("4"));
}

void TestWindow1::popupRowOperationsRaiseNoSelectionChange() {
    platform::PopupMenu *popup = Window1::instance()->PopupMenu1();
    popup->setSelectedRowIndex(6);
    Window2::instance()->hide();
    QSignalSpy changes(popup, &platform::PopupMenu::SelectionChanged);

    // Qt moves the current row along with the insertion and off a removed row; neither move is
    // a choice.
    popup->AddRowAt(2, QStringLiteral("inserted"));
    QCOMPARE(popup->SelectedRowIndex(), 7);
    popup->RemoveRowAt(7);
    popup->RemoveRowAt(2);
    QCOMPARE(changes.count(), 0);
    QVERIFY(!Window2::instance()->isVisible());

    // A choice from code is raised even when it names the row already selected.
    popup->setSelectedRowIndex(popup->SelectedRowIndex());
    QCOMPARE(changes.count(), 1);
    // Putting Cl back at 6 restores the shipped rows, as the next comparison shows, without a new
    // signal.
    popup->AddRowAt(6, QStringLiteral("Cl"));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(popupRows(), QStringList{QStringLiteral("Edit isotopes")} + builtInNames());
    // The choice from code opened the editor; Cancel hides it.
    Window2::instance()->PushButton1()->click();
}

void TestWindow1::labelPressShowsTheIsotopes_data() {
    QTest::addColumn<int>("label");
    QTest::newRow("F, the first label") << 0;
    QTest::newRow("Si") << 4;
    QTest::newRow("Xx, the last label") << 8;
}

void TestWindow1::labelPressShowsTheIsotopes() {
    QFETCH(int, label);
    // Window3's PushButton1 is pressed first and must leave the menu item unchecked, so the press
    // below is what checks it.
    Window3::instance()->PushButton1()->click();
    QVERIFY(!main()->FileElementdata()->isChecked());

    // A press near the label's top left corner is enough; no release is sent.
    QTest::mousePress(Window1::instance()->Label3(label), Qt::LeftButton, {}, QPoint(2, 2));

    QVERIFY(Window3::instance()->isVisible());
    QVERIFY(main()->FileElementdata()->isChecked());
    Window3::instance()->PushButton1()->click();
}

void TestWindow1::closeHidesOnlyThisWindowAndCountsStillApply() {
    Window1 *window = Window1::instance();
    // Choosing Cl opens the editor, so the close can be seen to leave the editor open.
    window->PopupMenu1()->setSelectedRowIndex(6);
    QVERIFY(Window2::instance()->isVisible());
    window->textfield1(1)->setText(QStringLiteral("1"));
    main()->hide();

    // Close hides this window only and brings back the hidden main window, with the option and its
    // menu item still checked.
    window->PushButton1()->click();

    QVERIFY(!window->isVisible());
    QVERIFY(Window2::instance()->isVisible());
    QVERIFY(main()->isVisible());
    QVERIFY(main()->CheckBox2()->isChecked());
    QVERIFY(main()->FileAdditionalelements()->isChecked());

    main()->textfield1()->setText(QStringLiteral("50"));
    // With this window closed, the Cl count of 1 still goes into the run at mass 50.
    main()->Pushbutton1()->click();
    QCOMPARE(linesOf(main()->textfield2()->text()).at(0), QStringLiteral("1 Cl"));
    Window2::instance()->PushButton1()->click();
}

void TestWindow1::windowManagerCloseOnlyHides() {
    Window1 *window = Window1::instance();
    window->textfield1(4)->setText(QStringLiteral("2"));
    // close() returning false means the close was refused; the window is only hidden, stays the
    // same instance and keeps its typed count.
    QVERIFY(window->close() == false);
    QVERIFY(!window->isVisible());
    QCOMPARE(Window1::instance(), window);
    QCOMPARE(window->textfield1(4)->text(), QStringLiteral("2"));
}

KESTRUNE_TEST_MAIN(TestWindow1)
#include "test_window1.moc"

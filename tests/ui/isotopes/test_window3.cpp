// The "Isotopes" window: the element table it holds for the whole run, the double click that
// hands a row to the element editor, and the "Show isotope data" mark that follows whether the
// window is shown, whichever way it is shown or hidden.

#include "kestrunetest.h"

#include "builtintable.h"

#include "app.h"
#include "elementtable.h"
#include "listbox.h"
#include "popupmenu.h"
#include "textwindow.h"
#include "window1.h"
#include "window2.h"
#include "window3.h"

#include <QAction>
#include <QCheckBox>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <functional>

namespace {

void compareWithBuiltInTable() {
    platform::ListBox *list = Window3::instance()->ListBox1();
    QCOMPARE(list->RowCount(), 13);
    QCOMPARE(list->ColumnCount(), 6);
    for (int column = 0; column < 6; ++column)
        QCOMPARE(list->HeaderAt(column),
                 QString::fromStdString(builtIn().header.at(std::size_t(column))));
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 6; ++column)
            QCOMPARE(list->CellTextAt(row, column), builtInCell(row, column));
}

// Double clicks the row as a user would, on the list's viewport where the row is drawn.
void doubleClickRow(int row) {
    platform::ListBox *list = Window3::instance()->ListBox1();
    // Scrolls the row into view first: visualRect gives the row's place inside the viewport only
    // when the row is on screen, and an off-screen row would send the double click to the wrong
    // point.
    const QModelIndex index = list->model()->index(row, 0);
    list->scrollTo(index);
    QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

} // namespace

// The test slots share one Window3 for the whole run. init clears the list's selection and cleanup
// hides every window and clears the mark, so each test starts with Window3 hidden and no row
// selected.
class TestWindow3 : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void holdsTheBuiltInTableAndItsDesign();
    void headerClickKeepsTheRowOrder();
    void doubleClickLoadsTheRowIntoTheEditor_data();
    void doubleClickLoadsTheRowIntoTheEditor();
    void doubleClickWithoutSelectedRowReadsNothing();
    void editedRowShowsAtOnceAndSurvivesHiding();
    void showIsotopeDataMarkFollowsTheWindow();
    void tabLeavesTheListForClose();
};

void TestWindow3::initTestCase() {
    // Nothing at start-up refers to the window; the first run creates it, hidden, and the mark
    // stays clear.
    QVERIFY(TextWindow::instance()->isVisible());
    // Window3 must not exist yet; the click that follows is the first thing to create it, and it
    // has to come up hidden with the mark clear.
    QVERIFY(!Window3::existing());
    TextWindow::instance()->textfield1()->setText(QStringLiteral("58"));
    TextWindow::instance()->Pushbutton1()->click();
    QVERIFY(Window3::existing());
    QVERIFY(!Window3::instance()->isVisible());
    QVERIFY(!FileElementdata()->isChecked());
}

void TestWindow3::init() {
    // A selection of -1 means no row, which doubleClickWithoutSelectedRowReadsNothing relies on; a
    // row left selected by an earlier test would otherwise carry over.
    Window3::instance()->ListBox1()->setSelectedRowIndex(-1);
}

void TestWindow3::cleanup() {
    Window2 *editor = Window2::existing();
    if (editor) editor->hide();
    if (Window1::existing()) Window1::existing()->hide();
    if (FileElementdata()->isChecked()) FileElementdata()->trigger();
    QVERIFY(!Window3::instance()->isVisible());
}

void TestWindow3::holdsTheBuiltInTableAndItsDesign() {
    compareWithBuiltInTable();
    Window3 *window = Window3::instance();
    QCOMPARE(window->windowTitle(), QStringLiteral("Isotopes"));
    // Sizes and geometries are compared to the pixel, so any layout change in Window3 shows up
    // here.
    QCOMPARE(window->size(), QSize(478, 280));
    QCOMPARE(window->Label1()->text(),
             QStringLiteral("Double click a row to open editor for that row."));
    // The hint is readable whole in this desktop's font, inside the window, beside the button.
    QLabel *hint = window->Label1();
    // Measures the hint in the label's own font against the room inside its frame, so a font that
    // is too wide fails here rather than cutting the text off.
    QVERIFY(QFontMetrics(hint->font()).horizontalAdvance(hint->text()) <=
            hint->contentsRect().width());
    QVERIFY(window->rect().contains(hint->geometry()));
    QVERIFY(!hint->geometry().intersects(window->PushButton1()->geometry()));
    QCOMPARE(window->PushButton1()->text(), QStringLiteral("Close"));
    QCOMPARE(window->PushButton1()->geometry(), QRect(369, 250, 69, 30));
    QCOMPARE(window->ListBox1()->geometry(), QRect(9, 10, 459, 236));
    QCOMPARE(window->ListBox1()->CellTextAt(0, 2), QStringLiteral("12.0000"));
    QCOMPARE(window->ListBox1()->CellTextAt(5, 5), QStringLiteral("32.40"));
}

void TestWindow3::headerClickKeepsTheRowOrder() {
    // Shows the window so the header clicks below reach a visible widget.
    FileElementdata()->trigger();
    platform::ListBox *list = Window3::instance()->ListBox1();
    QHeaderView *header = list->horizontalHeader();
    // Column 0 is clicked and double clicked twice, with column 2 in between. A header that sorted
    // would flip the order on a repeated click, so the table must still match afterwards.
    for (int column : {0, 2, 0}) {
        // The middle of the section, in viewport coordinates, as sectionViewportPosition gives it,
        // so the click lands inside that column's header.
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
        QTest::mouseDClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    compareWithBuiltInTable();
}

void TestWindow3::doubleClickLoadsTheRowIntoTheEditor_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("fields");

    // The rows checked are the first (0), a middle one (5) and the last of the 13 (12).
    QTest::newRow("row 5, Cl") << 5 << QStringList{"Cl", "35", "34.96885", "1", "0", "32.40"};
    QTest::newRow("row 0, C") << 0 << QStringList{"C", "12", "12.0000", "4", "1.120", "0"};
    QTest::newRow("row 12, Xx") << 12 << QStringList{"Xx", "0", "0", "0", "0", "0"};
}

void TestWindow3::doubleClickLoadsTheRowIntoTheEditor() {
    QFETCH(int, row);
    QFETCH(QStringList, fields);

    FileElementdata()->trigger();
    // Typed but unsaved texts in the editor are replaced, the row number too.
    Window2 *editor = Window2::instance();
    // Fills every field with text and then hides the editor, so the checks after the double click
    // prove that it both shows the editor and replaces each field.
    for (int i = 0; i < Window2::MemberCount; ++i)
        editor->textfield1(i)->setText(QStringLiteral("unsaved"));
    editor->textfield2()->setText(QStringLiteral("9"));
    editor->hide();

    doubleClickRow(row);

    QVERIFY(editor->isVisible());
    for (int i = 0; i < Window2::MemberCount; ++i)
        QCOMPARE(editor->textfield1(i)->text(), fields.at(i));
    QCOMPARE(editor->textfield2()->text(), QString::number(row));
    // The popup's selection is one past the list row: row 5 selects entry 6 and row 0 selects
    // entry 1.
    QCOMPARE(Window1::instance()->PopupMenu1()->SelectedRowIndex(), row + 1);
    QCOMPARE(Window3::instance()->ListBox1()->SelectedRowIndex(), row);
    compareWithBuiltInTable();
    editor->PushButton1()->click();
}

void TestWindow3::doubleClickWithoutSelectedRowReadsNothing() {
    Window2 *editor = Window2::instance();
    for (int i = 0; i < Window2::MemberCount; ++i)
        editor->textfield1(i)->setText(QStringLiteral("kept %1").arg(i));
    editor->textfield2()->setText(QStringLiteral("3"));
    editor->hide();
    Window1::instance()->PopupMenu1()->setSelectedRowIndex(0);
    QCOMPARE(Window3::instance()->ListBox1()->SelectedRowIndex(), -1);

    // The signal is emitted directly because a real double click would first select a row, as
    // doubleClickLoadsTheRowIntoTheEditor shows, and this case needs the selection to stay at -1.
    emit Window3::instance()->ListBox1()->DoublePressed();

    QVERIFY(!editor->isVisible());
    for (int i = 0; i < Window2::MemberCount; ++i)
        QCOMPARE(editor->textfield1(i)->text(), QStringLiteral("kept %1").arg(i));
    QCOMPARE(editor->textfield2()->text(), QStringLiteral("3"));
    QCOMPARE(Window1::instance()->PopupMenu1()->SelectedRowIndex(), 0);
}

void TestWindow3::editedRowShowsAtOnceAndSurvivesHiding() {
    FileElementdata()->trigger();
    doubleClickRow(11);
    Window2 *editor = Window2::instance();
    // "not a number" sits in a numeric column, so the list must show the cell text exactly as
    // typed.
    const QStringList typed = {"Se", "80", "79.9165", "2", "not a number", "49.6"};
    for (int i = 0; i < Window2::MemberCount; ++i)
        editor->textfield1(i)->setText(typed.at(i));
    editor->PushButton2()->click();

    platform::ListBox *list = Window3::instance()->ListBox1();
    for (int i = 0; i < Window2::MemberCount; ++i)
        QCOMPARE(list->CellTextAt(11, i), typed.at(i));
    // Hides and then shows the window again; the edited row must survive that, so the table is
    // held across hiding rather than rebuilt.
    FileElementdata()->trigger();
    FileElementdata()->trigger();
    QVERIFY(Window3::instance()->isVisible());
    QCOMPARE(list->RowCount(), 13);
    for (int i = 0; i < Window2::MemberCount; ++i)
        QCOMPARE(list->CellTextAt(11, i), typed.at(i));

    // Put the row back through the editor, as a user would.
    doubleClickRow(11);
    for (int i = 0; i < Window2::MemberCount; ++i)
        editor->textfield1(i)->setText(builtInCell(11, i));
    editor->PushButton2()->click();
    compareWithBuiltInTable();
    QCOMPARE(Window1::instance()->Label3(7)->text(), QStringLiteral("X"));
}

void TestWindow3::showIsotopeDataMarkFollowsTheWindow() {
    // Each step pairs an action with one expected state, which applies to both the window's
    // visibility and the mark.
    struct Step {
        const char *what;
        std::function<void()> act;
        bool shown;
    };
    const auto labelPress = [] {
        Window1 *window = Window1::instance();
        // A press and a release rather than a click, at a point three pixels into Label3(4).
        QTest::mousePress(window->Label3(4), Qt::LeftButton, {}, QPoint(3, 3));
        QTest::mouseRelease(window->Label3(4), Qt::LeftButton, {}, QPoint(3, 3));
    };
    // The steps run in this order, each starting from the state the one before left, so reordering
    // them changes what each step tests. For example, the second PushButton4 click must keep the
    // window shown rather than toggle it.
    const std::vector<Step> steps = {
        {"File > Show isotope data", [] { FileElementdata()->trigger(); }, true},
        {"File > Show isotope data again", [] { FileElementdata()->trigger(); }, false},
        {"File > Show isotope data once more", [] { FileElementdata()->trigger(); }, true},
        {"the window's Close", [] { Window3::instance()->PushButton1()->click(); }, false},
        {"Show isotopes of Additional Elements",
         [] { Window1::instance()->PushButton4()->click(); }, true},
        {"Show isotopes again while shown", [] { Window1::instance()->PushButton4()->click(); },
         true},
        {"a window manager's close", [] { Window3::instance()->close(); }, false},
        {"a press on an element label", labelPress, true},
        {"the window's Close again", [] { Window3::instance()->PushButton1()->click(); }, false},
        {"Show isotopes of the editor", [] { Window2::instance()->PushButton3()->click(); }, true},
        {"File > Show isotope data to hide", [] { FileElementdata()->trigger(); }, false},
    };
    // The position is noted once; no way of showing or hiding the window may move it.
    const QPoint place = Window3::instance()->pos();
    for (const Step &step : steps) {
        step.act();
        QVERIFY2(Window3::instance()->isVisible() == step.shown, step.what);
        QVERIFY2(FileElementdata()->isChecked() == step.shown, step.what);
        QVERIFY2(Window3::instance()->pos() == place, step.what);
    }
    compareWithBuiltInTable();
}

// The keyboard reaches every control: Tab leaves the list for "Close" and Shift+Tab comes back,
// while the arrow keys still move the selected row.
void TestWindow3::tabLeavesTheListForClose() {
    FileElementdata()->trigger();
    Window3 *window = Window3::instance();
    // Window3 has to be the active window before key presses reach its focus chain.
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    platform::ListBox *list = window->ListBox1();
    QPushButton *close = window->PushButton1();
    // A mouse click on row 2 both selects the row and gives the list the focus.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(list->model()->index(2, 0)).center());
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->SelectedRowIndex(), 2);
    // Down moves the selection from 2 to 3, so the arrow keys still belong to the list.
    QTest::keyClick(list, Qt::Key_Down);
    QCOMPARE(list->SelectedRowIndex(), 3);

    // Tab moves focus to Close and Shift+Tab brings it back without changing the selected row.
    QTest::keyClick(list, Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), close);
    QTest::keyClick(close, Qt::Key_Tab, Qt::ShiftModifier);
    QCOMPARE(QApplication::focusWidget(), list);
    QCOMPARE(list->SelectedRowIndex(), 3);

    QTest::keyClick(list, Qt::Key_Tab);
    // Space presses the focused Close button, which has to hide the window and clear the mark just
    // as a mouse click would.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
    QVERIFY(!window->isVisible());
    QVERIFY(!FileElementdata()->isChecked());
    compareWithBuiltInTable();
}

KESTRUNE_TEST_MAIN(TestWindow3)
#include "test_window3.moc"

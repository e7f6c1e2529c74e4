// The element editor: what Change writes into the element table and the additional-elements
// window, that Cancel and a row field naming no row write nothing, and that an edit reaches
// the next run.

#include "kestrunetest.h"

#include "builtintable.h"
#include "popuprows.h"

#include "app.h"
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
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// This is Label1's text while C, H, N and O keep their shipped names.
const QString ShippedCaption = QStringLiteral("Elements other than C, H, N, O");

QStringList tableNames() {
    // Column 0 of the isotopes window's list holds each table row's name.
    platform::ListBox *list = Window3::instance()->ListBox1();
    QStringList names;
    for (int row = 0; row < list->RowCount(); ++row)
        names << list->CellTextAt(row, 0);
    return names;
}

QStringList labelTexts() {
    QStringList texts;
    for (int k = 0; k < Window1::MemberCount; ++k)
        texts << Window1::instance()->Label3(k)->text();
    return texts;
}

// Loads the row through the popup, as the user's choice does.
Window2 *loadRow(int row) {
    // Popup row 0 is the prompt, so table row r is popup row r + 1; the choice fills the editor
    // and selects r in the isotope list.
    Window1::instance()->PopupMenu1()->setSelectedRowIndex(row + 1);
    return Window2::instance();
}

// Table, popup, labels and caption exactly as shipped.
void verifyShippedState() {
    platform::ListBox *list = Window3::instance()->ListBox1();
    // Thirteen rows of six columns are compared, text for text, with the shipped table.
    QCOMPARE(list->RowCount(), 13);
    for (int row = 0; row < 13; ++row)
        for (int column = 0; column < 6; ++column)
            QCOMPARE(list->CellTextAt(row, column), builtInCell(row, column));
    QCOMPARE(popupRows(), QStringList{QStringLiteral("Edit isotopes")} + tableNames());
    // The nine labels name table rows 4 to 12, which come after the four base rows.
    QCOMPARE(labelTexts(), tableNames().mid(4));
    QCOMPARE(Window1::instance()->Label1()->text(), ShippedCaption);
}

} // namespace

class TestWindow2 : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void opensWithColumnHeadersAndItsDesign();
    void changeRewritesRowPopupEntryLabelAndCaption_data();
    void changeRewritesRowPopupEntryLabelAndCaption();
    void editedValenceChangesTheNextRun_data();
    void editedValenceChangesTheNextRun();
    void cancelWritesNothing();
    void rowFieldNamingNoRowWritesNothing_data();
    void rowFieldNamingNoRowWritesNothing();
    void windowManagerCloseOnlyHides();

private:
    // Writes the shipped texts back through the editor for every row that differs.
    void restoreShippedTable();
};

// A row counts as changed if its list cells or its popup entry differ from the shipped texts;
// popupRows().value gives an empty text for a missing row, so a shorter popup also counts.
void TestWindow2::restoreShippedTable() {
    platform::ListBox *list = Window3::instance()->ListBox1();
    Window2 *editor = Window2::instance();
    for (int row = 0; row < list->RowCount(); ++row) {
        bool same = popupRows().value(row + 1) == builtInCell(row, 0);
        for (int column = 0; column < 6; ++column)
            same = same && list->CellTextAt(row, column) == builtInCell(row, column);
        if (same) continue;
        for (int column = 0; column < 6; ++column)
            editor->textfield1(column)->setText(builtInCell(row, column));
        // The row field names the row to write, so Change puts the shipped texts back where they
        // belong.
        editor->textfield2()->setText(QString::number(row));
        editor->PushButton2()->click();
    }
}

void TestWindow2::init() {
    TextWindow::instance()->PushButton2()->click();
    // Each test starts with the additional-elements option off, and Change must not turn it back
    // on.
    TextWindow::instance()->CheckBox2()->setChecked(false);
}

void TestWindow2::cleanup() {
    // The table is restored before the windows are hidden and checked, so a failed test cannot
    // leave edits for the next one; verifyShippedState then proves the restore worked.
    restoreShippedTable();
    Window2::instance()->hide();
    Window1::instance()->hide();
    // Putting the popup on its prompt row also clears the isotope list's selection.
    Window1::instance()->PopupMenu1()->setSelectedRowIndex(0);
    verifyShippedState();
}

void TestWindow2::opensWithColumnHeadersAndItsDesign() {
    Window2 *editor = Window2::instance();
    QCOMPARE(editor->windowTitle(), QStringLiteral("Edit Selected Element"));
    QCOMPARE(editor->size(), QSize(225, 300));
    const QStringList headers = {"Name",    "Unit mass", "Exact mass",
                                 "Valence", "%(M+1)/M",  "%(M+2)/M"};
    for (int i = 0; i < Window2::MemberCount; ++i) {
        QCOMPARE(editor->Label2(i)->text(), headers.at(i));
        // Rows stand 28 apart, with each label one below its field, e.g. row 2 has its label at
        // 127 and its field at 126.
        QCOMPARE(editor->Label2(i)->y(), 71 + 28 * i);
        QCOMPARE(editor->textfield1(i)->y(), 70 + 28 * i);
    }
    QCOMPARE(editor->Label1()->text(), QStringLiteral("Edit element isotope values"));
    QCOMPARE(editor->Label4()->text(), QStringLiteral("Either choice closes this window."));
    // Both texts are readable whole in this desktop's font, inside the window.
    for (QLabel *label : {editor->Label1(), static_cast<QLabel *>(editor->Label4())}) {
        // The text is measured in the font in use, so a font wider than the design fails here.
        QVERIFY(QFontMetrics(label->font()).horizontalAdvance(label->text()) <=
                label->contentsRect().width());
        QVERIFY(editor->rect().contains(label->geometry()));
    }
    QCOMPARE(editor->PushButton1()->text(), QStringLiteral("Cancel"));
    QCOMPARE(editor->PushButton2()->text(), QStringLiteral("Change"));
    QCOMPARE(editor->PushButton3()->text(), QStringLiteral("Show isotopes"));
    QCOMPARE(editor->PushButton1()->height(), 30);
    QCOMPARE(editor->PushButton2()->height(), 30);
    QCOMPARE(editor->PushButton3()->height(), 20);
    // The row field stays hidden; the tests set it to say which table row Change writes.
    QVERIFY(editor->textfield2()->isHidden());
}

// label is the Window1 label that shows the row's name, at row minus 4, or -1 for base rows 0 to
// 3, whose names go into the caption instead.
void TestWindow2::changeRewritesRowPopupEntryLabelAndCaption_data() {
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("rowField");
    QTest::addColumn<QStringList>("typed");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<int>("label");

    // Renaming N to Nx rewrites the caption to read "C, H, Nx, O".
    QTest::newRow("row 2, a base element")
        << 2 << "2" << QStringList{"Nx", "15", "15.0001", "3", "0.37", "0"}
        << "Elements other than C, H, Nx, O" << -1;
    QTest::newRow("row 7, an additional element")
        << 7 << "7" << QStringList{"Te", "130", "129.9062", "2", "0", "0"} << ShippedCaption << 3;
    // An empty name leaves an empty place in the caption.
    QTest::newRow("row 0 renamed to nothing")
        << 0 << "0" << QStringList{"", "12", "12.0000", "4", "1.120", "0"}
        << "Elements other than , H, N, O" << -1;
    // Writing the shipped texts back changes nothing visible.
    QTest::newRow("row 12 without edits")
        << 12 << "12" << QStringList{"Xx", "0", "0", "0", "0", "0"} << ShippedCaption << 8;
    QTest::newRow("row 8 renamed to nothing")
        << 8 << "8" << QStringList{"", "28", "27.97693", "4", "5.10", "3.35"} << ShippedCaption
        << 4;
    // " 9.8" names row 9: the blank is skipped and the fraction dropped; "abc" goes into the exact
    // mass cell as typed.
    QTest::newRow("row field with a fraction and blanks, truncated")
        << 9 << " 9.8" << QStringList{"Px", "31", "abc", "3", "0", "0"} << ShippedCaption << 5;
}

void TestWindow2::changeRewritesRowPopupEntryLabelAndCaption() {
    QFETCH(int, row);
    QFETCH(QString, rowField);
    QFETCH(QStringList, typed);
    QFETCH(QString, caption);
    QFETCH(int, label);

    Window2 *editor = loadRow(row);
    QVERIFY(editor->isVisible());
    // Window1 is hidden here so that Change can be seen to show it again.
    Window1::instance()->hide();
    for (int i = 0; i < Window2::MemberCount; ++i)
        editor->textfield1(i)->setText(typed.at(i));
    editor->textfield2()->setText(rowField);
    // The expected popup and labels are the current ones with only the edited row's name replaced.
    QStringList expectedPopup = popupRows();
    expectedPopup[row + 1] = typed.at(0);
    QStringList expectedLabels = labelTexts();
    if (label >= 0) expectedLabels[label] = typed.at(0);

    editor->PushButton2()->click();

    platform::ListBox *list = Window3::instance()->ListBox1();
    for (int i = 0; i < Window2::MemberCount; ++i)
        QCOMPARE(list->CellTextAt(row, i), typed.at(i));
    // No other row's name changes.
    for (int other = 0; other < list->RowCount(); ++other)
        if (other != row) QCOMPARE(list->CellTextAt(other, 0), builtInCell(other, 0));
    QCOMPARE(popupRows(), expectedPopup);
    QCOMPARE(labelTexts(), expectedLabels);
    QCOMPARE(Window1::instance()->Label1()->text(), caption);

    // After Change, the editor closes, the popup returns to its prompt row and the list has no
    // selection.
    QVERIFY(!editor->isVisible());
    QCOMPARE(Window1::instance()->PopupMenu1()->SelectedRowIndex(), 0);
    QCOMPARE(list->SelectedRowIndex(), -1);
    // Window1 is shown again, while the option it belongs to stays off.
    QVERIFY(Window1::instance()->isVisible());
    QVERIFY(!TextWindow::instance()->CheckBox2()->isChecked());
    QVERIFY(!TextWindow::instance()->FileAdditionalelements()->isChecked());
}

void TestWindow2::editedValenceChangesTheNextRun_data() {
    QTest::addColumn<QString>("valence");
    QTest::addColumn<QString>("rowTen");

    QTest::newRow("O as shipped, valence 2") << "2"
                                             << "  10)  58.0419  3  6  0  1   3.49   0.25  1.0";
    QTest::newRow("O edited to valence 3") << "3"
                                           << "  10)  58.0419  3  6  0  1   3.49   0.25  1.5";
}

void TestWindow2::editedValenceChangesTheNextRun() {
    QFETCH(QString, valence);
    QFETCH(QString, rowTen);

    // Row 3 is O.
    Window2 *editor = loadRow(3);
    QCOMPARE(editor->textfield1(0)->text(), QStringLiteral("O"));
    editor->textfield1(3)->setText(valence);
    editor->PushButton2()->click();
    QCOMPARE(Window3::instance()->ListBox1()->CellTextAt(3, 3), valence);

    TextWindow::instance()->textfield1()->setText(QStringLiteral("58"));
    // The run reads the edited table, not the shipped one.
    TextWindow::instance()->Pushbutton1()->click();

    QString text = TextWindow::instance()->textfield2()->text();
    text.replace(u'\r', u'\n');
    const QStringList lines = text.split(u'\n');
    QVERIFY2(lines.size() > 12, qPrintable(text));
    // Index 11 is the line that holds report row 10.
    QCOMPARE(lines.at(11), rowTen);
}

void TestWindow2::cancelWritesNothing() {
    Window2 *editor = loadRow(5);
    // Loading row 5, Cl, selects it in the isotope list.
    QCOMPARE(Window3::instance()->ListBox1()->SelectedRowIndex(), 5);
    for (int i = 0; i < Window2::MemberCount; ++i)
        editor->textfield1(i)->setText(QStringLiteral("edited %1").arg(i));

    // Cancel drops the typed texts, closes the editor and clears both selections.
    editor->PushButton1()->click();

    QVERIFY(!editor->isVisible());
    QCOMPARE(Window1::instance()->PopupMenu1()->SelectedRowIndex(), 0);
    QCOMPARE(Window3::instance()->ListBox1()->SelectedRowIndex(), -1);
    verifyShippedState();

    // The next load replaces the dropped texts.
    loadRow(5);
    // The shipped Cl values come back, not the dropped edits.
    QCOMPARE(editor->textfield1(0)->text(), QStringLiteral("Cl"));
    QCOMPARE(editor->textfield1(5)->text(), QStringLiteral("32.40"));
}

// None of these texts names one of rows 0 to 12: some are not numbers, one is negative, 13 is one
// past the last row, and 1e30 is far too large.
void TestWindow2::rowFieldNamingNoRowWritesNothing_data() {
    QTest::addColumn<QString>("rowField");
    QTest::newRow("empty, never loaded") << "";
    QTest::newRow("letters") << "abc";
    QTest::newRow("blanks only") << "   ";
    QTest::newRow("a sign alone") << "-";
    QTest::newRow("below the first row") << "-1";
    QTest::newRow("one past the last row") << "13";
    QTest::newRow("far beyond the table") << "1e30";
}

void TestWindow2::rowFieldNamingNoRowWritesNothing() {
    QFETCH(QString, rowField);

    Window2 *editor = loadRow(6);
    Window1::instance()->hide();
    for (int i = 0; i < Window2::MemberCount; ++i)
        editor->textfield1(i)->setText(QStringLiteral("bad %1").arg(i));
    editor->textfield2()->setText(rowField);

    // Change does nothing here: the table is unchanged, the editor stays open with its texts,
    // Window1 stays hidden, and the popup and list keep rows 7 and 6.
    editor->PushButton2()->click();

    verifyShippedState();
    QVERIFY(editor->isVisible());
    QVERIFY(!Window1::instance()->isVisible());
    QCOMPARE(Window1::instance()->PopupMenu1()->SelectedRowIndex(), 7);
    QCOMPARE(Window3::instance()->ListBox1()->SelectedRowIndex(), 6);
    QCOMPARE(editor->textfield1(0)->text(), QStringLiteral("bad 0"));
    QCOMPARE(editor->textfield2()->text(), rowField);
}

void TestWindow2::windowManagerCloseOnlyHides() {
    Window2 *editor = loadRow(1);
    editor->textfield1(1)->setText(QStringLiteral("2"));
    // close() returns false and only hides the editor; the same instance keeps the typed text, and
    // nothing is written to the table.
    QVERIFY(!editor->close());
    QVERIFY(!editor->isVisible());
    QCOMPARE(Window2::instance(), editor);
    QCOMPARE(editor->textfield1(1)->text(), QStringLiteral("2"));
    verifyShippedState();
}

KESTRUNE_TEST_MAIN(TestWindow2)
#include "test_window2.moc"

// The results area keeps both kinds of line end through every kind of insertion, counts lines
// by either, and scrolls by whole lines.

#include "kestrunetest.h"

#include "textarea.h"

#include <QScrollBar>

class TestTextArea : public QObject {
    Q_OBJECT
private slots:
    void insertionKeepsLineEnds_data();
    void insertionKeepsLineEnds();
    void longTextsKeepEveryLineEnd();
    void lineNumbersCountBothLineEnds();
    void scrollBringsALineToTheTop();
    void settingTheTextStartsANewHistory();
};

// Each row gives the text, a selection from start to end, the replacement and the whole text
// expected after it; every start is at or before its end, because the cursor check adds the
// inserted size to the start.
void TestTextArea::insertionKeepsLineEnds_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("selectionStart");
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<QString>("inserted");
    QTest::addColumn<QString>("after");

    QTest::newRow("at the end") << "a\rb\n"
                                << 4 << 4 << "c\rd\n"
                                << "a\rb\nc\rd\n";
    QTest::newRow("inside a line ended by 13") << "abc\rz" << 1 << 1 << "1\n2"
                                               << "a1\n2bc\rz";
    QTest::newRow("inside a line ended by 10") << "abc\nz" << 1 << 1 << "1\r2"
                                               << "a1\r2bc\nz";
    // The pair stays as two characters and counts as two line ends, as
    // lineNumbersCountBothLineEnds checks.
    QTest::newRow("13 then 10 are two line ends") << "" << 0 << 0 << "x\r\ny"
                                                  << "x\r\ny";
    // Positions 1 to 7 of "ab\rcd\nef" cover "b\rcd\ne"; "Q\r" replaces them, leaving "a" + "Q\r"
    // + "f" with the cursor at 1 + 2 = 3.
    QTest::newRow("selection across lines") << "ab\rcd\nef" << 1 << 7 << "Q\r"
                                            << "aQ\rf";
    // Only the "d" at position 4 is removed, so the cursor stays at 4 and both line ends survive.
    QTest::newRow("selection to a 13 line end") << "ab\rcd\nef" << 4 << 5 << ""
                                                << "ab\rc\nef";
    QTest::newRow("line end alone") << "ab" << 2 << 2 << "\r"
                                    << "ab\r";
    QTest::newRow("empty text") << "ab\rcd" << 3 << 3 << ""
                                << "ab\rcd";
}

void TestTextArea::insertionKeepsLineEnds() {
    QFETCH(QString, before);
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(QString, inserted);
    QFETCH(QString, after);

    platform::TextArea area;
    area.setText(before);
    // Reading the text back first shows that setText keeps both kinds of line end, so a failure
    // further down lies in the insertion.
    QCOMPARE(area.text(), before);
    QTextCursor cursor = area.textCursor();
    // The anchor goes at the start and the position at the end, so the selection runs forward.
    cursor.setPosition(selectionStart);
    cursor.setPosition(selectionEnd, QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);

    area.setSelectedText(inserted);

    QCOMPARE(area.text(), after);
    // textLength must match the QString size, so each line end counts as one character in the
    // area's positions.
    QCOMPARE(area.textLength(), after.size());
    // The cursor lands just after the inserted text, e.g. 1 + 3 = 4 in "a1\n2bc\rz".
    QCOMPARE(area.textCursor().position(), selectionStart + inserted.size());
    QVERIFY(!area.textCursor().hasSelection());
}

void TestTextArea::longTextsKeepEveryLineEnd() {
    // Far longer than one piece of insertion, with both line ends at every place a piece may
    // end.
    QString text;
    // Rows whose i is divisible by 3 end in 13 and the rest end in 10, so the pattern 13, 10, 10
    // repeats until the text holds at least three million characters.
    for (int i = 0; text.size() < 3'000'000; ++i)
        text += QStringLiteral("row %1 of a long report").arg(i) + (i % 3 ? u'\n' : u'\r');
    platform::TextArea area;
    area.setText(QStringLiteral("head\rtail"));
    QTextCursor cursor = area.textCursor();
    // Position 5 is just after "head\r", so the long text goes in at the start of the second line
    // and "tail" must follow it unchanged.
    cursor.setPosition(5);
    area.setTextCursor(cursor);
    area.setSelectedText(text);
    QCOMPARE(area.text(), QStringLiteral("head\r") + text + QStringLiteral("tail"));
    QCOMPARE(area.textCursor().position(), 5 + text.size());
}

void TestTextArea::lineNumbersCountBothLineEnds() {
    platform::TextArea area;
    // The positions are a 0, 13 at 1, b 2, 10 at 3, c 4, 13 at 5 and 10 at 6; the end, 7, lies
    // past four line ends, so 13 followed by 10 counts as two.
    area.setText(QStringLiteral("a\rb\nc\r\n"));
    QCOMPARE(area.lineNumber(0), 0);
    QCOMPARE(area.lineNumber(2), 1);
    QCOMPARE(area.lineNumber(4), 2);
    QCOMPARE(area.lineNumber(area.textLength()), 4);
    area.setText(QString());
    // An empty text is one line, numbered 0.
    QCOMPARE(area.lineNumber(area.textLength()), 0);
}

void TestTextArea::scrollBringsALineToTheTop() {
    platform::TextArea area;
    area.resize(300, 200);
    // Without wrapping, each text line is one row of the view, so the scroll position counts text
    // lines.
    area.setLineWrapMode(QPlainTextEdit::NoWrap);
    // The area is shown at a fixed size so the view has a height and the scroll bar has a range to
    // clamp to.
    area.show();
    QString text;
    for (int i = 0; i < 200; ++i)
        text += QStringLiteral("line %1").arg(i) + (i % 2 ? u'\r' : u'\n');
    area.setText(text);
    area.setVerticalScrollPosition(57);
    QCOMPARE(area.verticalScrollPosition(), 57);
    // A line past the end leaves the view at the scroll bar's maximum rather than beyond it.
    area.setVerticalScrollPosition(5000);
    QCOMPARE(area.verticalScrollBar()->value(), area.verticalScrollBar()->maximum());
}

void TestTextArea::settingTheTextStartsANewHistory() {
    platform::TextArea area;
    area.setText(QStringLiteral("first"));
    // setText leaves nothing to undo.
    QVERIFY(!area.document()->isUndoAvailable());
    // Output goes in as typing or pasting would, and can be undone like them.
    area.moveCursor(QTextCursor::End);
    area.setSelectedText(QStringLiteral("\rsecond"));
    QVERIFY(area.document()->isUndoAvailable());
    // Undo removes the whole inserted piece at once, back to "first", and leaves a redo that the
    // next setText must also drop.
    area.undo();
    QCOMPARE(area.text(), QStringLiteral("first"));
    area.setText(QString());
    QVERIFY(!area.document()->isUndoAvailable());
    QVERIFY(!area.document()->isRedoAvailable());
}

KESTRUNE_TEST_MAIN(TestTextArea)
#include "test_textarea.moc"

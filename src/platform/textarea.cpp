#include "textarea.h"

#include "yield.h"

#include <QFocusEvent>
#include <QFontMetricsF>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

namespace platform {

namespace {
// The user state of a line ended by character 13; every other state means a line feed.
constexpr int CarriageReturnEnd = 13;
constexpr int LineFeedEnd = -1;

bool isLineEnd(QChar c) {
    return c == u'\r' || c == u'\n';
}
} // namespace

TextArea::TextArea(QWidget *parent) : QPlainTextEdit(parent) {
    setTabStopsEightColumnsApart();
}

void TextArea::setTabStopsEightColumnsApart() {
    setTabStopDistance(8 * QFontMetricsF(font()).horizontalAdvance(u' '));
}

void TextArea::changeEvent(QEvent *event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::FontChange) setTabStopsEightColumnsApart();
}

QString TextArea::text() const {
    QString result;
    result.reserve(textLength());
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        result += block.text();
        if (block.next().isValid())
            result += block.userState() == CarriageReturnEnd ? u'\r' : u'\n';
    }
    return result;
}

int TextArea::textLength() const {
    return document()->characterCount() - 1;
}

void TextArea::setText(const QString &text) {
    // A new text starts a new history: it cannot be undone, nor can what came before it.
    document()->setUndoRedoEnabled(false);
    clear();
    QTextCursor cursor(document());
    insertWithLineEnds(cursor, text);
    document()->setUndoRedoEnabled(true);
}

void TextArea::setSelectedText(const QString &text) {
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        // The line that remains ends as the last selected line did.
        const int endState = document()->findBlock(cursor.selectionEnd()).userState();
        cursor.removeSelectedText();
        cursor.block().setUserState(endState);
    }
    insertWithLineEnds(cursor, text);
    // The widget's own cursor stood at the insertion point and moved along with the text; setting
    // it again would scroll, which output must not do.
    if (textCursor().position() != cursor.position()) {
        const int vertical = verticalScrollBar()->value();
        setTextCursor(cursor);
        verticalScrollBar()->setValue(vertical);
    }
}

void TextArea::insertWithLineEnds(QTextCursor &cursor, const QString &text) {
    // Qt takes about as long per line as the engine takes to find a row; a long report goes in
    // piece by piece, at whole lines, with the program repainting in between.
    constexpr qsizetype PieceSize = 1 << 18;
    qsizetype from = 0;
    while (text.size() - from > PieceSize) {
        qsizetype to = from + PieceSize;
        while (to < text.size() && !isLineEnd(text.at(to - 1)))
            ++to;
        insertPiece(cursor, QStringView(text).sliced(from, to - from));
        from = to;
        processEventsIfDue();
    }
    insertPiece(cursor, QStringView(text).sliced(from));
}

void TextArea::insertPiece(QTextCursor &cursor, QStringView text) {
    const int start = cursor.position();
    const int trailingState = cursor.block().userState();
    // Qt would take a carriage return and line feed in a row for one line end; as line feeds
    // alone every line end makes its own line, and its kind is recorded below.
    cursor.insertText(text.toString().replace(u'\r', u'\n'));
    // Each line end of the text closed one line, in order, from the line that held the start.
    QTextBlock block = document()->findBlock(start);
    for (QChar c : text) {
        if (!isLineEnd(c)) continue;
        block.setUserState(c == u'\r' ? CarriageReturnEnd : LineFeedEnd);
        block = block.next();
    }
    // The last piece ends as the line it was inserted into did.
    block.setUserState(trailingState);
}

int TextArea::lineNumber(int position) const {
    const QTextBlock block = document()->findBlock(position);
    return block.isValid() ? block.blockNumber() : document()->blockCount() - 1;
}

void TextArea::setVerticalScrollPosition(int line) {
    QScrollBar *bar = verticalScrollBar();
    if (line < 0) line = 0;
    const QTextBlock block = document()->findBlockByNumber(line);
    bar->setValue(block.isValid() ? block.firstLineNumber() : bar->maximum());
}

int TextArea::verticalScrollPosition() const {
    return firstVisibleBlock().blockNumber();
}

void TextArea::setHideSelection(bool hide) {
    m_hideSelection = hide;
    showSelection(!hide || hasFocus());
}

void TextArea::focusInEvent(QFocusEvent *event) {
    showSelection(true);
    QPlainTextEdit::focusInEvent(event);
}

void TextArea::focusOutEvent(QFocusEvent *event) {
    QPlainTextEdit::focusOutEvent(event);
    if (m_hideSelection && event->reason() != Qt::PopupFocusReason) showSelection(false);
}

void TextArea::showSelection(bool shown) {
    if (shown != m_selectionHidden) return;
    // Without the focus the selection is painted in the palette's inactive highlight colours;
    // set to the area's own background and text colours, they make it invisible.
    QPalette colours = palette();
    if (shown) {
        colours.setBrush(QPalette::Inactive, QPalette::Highlight, m_inactiveHighlight);
        colours.setBrush(QPalette::Inactive, QPalette::HighlightedText, m_inactiveHighlightedText);
    } else {
        m_inactiveHighlight = colours.brush(QPalette::Inactive, QPalette::Highlight);
        m_inactiveHighlightedText = colours.brush(QPalette::Inactive, QPalette::HighlightedText);
        colours.setBrush(QPalette::Inactive, QPalette::Highlight,
                         colours.brush(QPalette::Inactive, QPalette::Base));
        colours.setBrush(QPalette::Inactive, QPalette::HighlightedText,
                         colours.brush(QPalette::Inactive, QPalette::Text));
    }
    m_selectionHidden = !shown;
    setPalette(colours);
}

} // namespace platform

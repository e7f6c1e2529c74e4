#pragma once
// The results area: a plain-text editor whose text keeps both kinds of line end it was given.
// Character 13 and the line feed each end a line, on screen and for line numbers; Qt's document
// stores every line end alike, so the kind is kept in each line's user state and given back by
// text(). Output goes in at the insertion point, replacing the selection, as typing would.
// A selection can be kept hidden while the area does not have the focus. Tabs, which only a
// paste brings in, stop every eight columns of the area's font, as they do in print.

#include <QBrush>
#include <QPlainTextEdit>

namespace platform {

class TextArea : public QPlainTextEdit {
public:
    explicit TextArea(QWidget *parent = nullptr);

    // The whole text, each line followed by the character 13 or line feed that ended it.
    QString text() const;
    void setText(const QString &text);
    // Length of text(), without building it.
    int textLength() const;

    // Replaces the selection with the text, or inserts it at the insertion point, and leaves
    // the insertion point after it. Does not scroll.
    void setSelectedText(const QString &text);

    // The line (from 0) that holds the character position.
    int lineNumber(int position) const;
    // Brings the line to the top of the view; past the last line, the view shows the end.
    void setVerticalScrollPosition(int line);
    // The line at the top of the view.
    int verticalScrollPosition() const;

    // Whether a selection stays hidden while the area does not have the focus. It shows again
    // when the area gets the focus back; a menu opened over the window does not hide it.
    void setHideSelection(bool hide);
    bool hideSelection() const { return m_hideSelection; }

protected:
    void changeEvent(QEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    void setTabStopsEightColumnsApart();
    void showSelection(bool shown);
    void insertWithLineEnds(QTextCursor &cursor, const QString &text);
    void insertPiece(QTextCursor &cursor, QStringView text);

    bool m_hideSelection = false;
    bool m_selectionHidden = false;
    // The inactive highlight colours while the selection is hidden.
    QBrush m_inactiveHighlight;
    QBrush m_inactiveHighlightedText;
};

} // namespace platform

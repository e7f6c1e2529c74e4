#pragma once
// A popup menu of text rows, one of them selected. SelectionChanged is raised for every choice,
// the user's and one made from code through setSelectedRowIndex, even when the same row is
// chosen again, so a handler sees the code path exactly as it sees the user's. Adding,
// inserting and removing rows never raise it: a window that renames an entry in the middle of
// other work must not have the selection handler run underneath it, although Qt's combo box
// moves its current index when rows are inserted or removed before it.

#include <QComboBox>

namespace platform {

class PopupMenu : public QComboBox {
    Q_OBJECT
public:
    explicit PopupMenu(QWidget *parent = nullptr);

    // The design's initial rows: one row per line of the text.
    void setInitialValue(const QString &text);

    void AddRow(const QString &text);
    // Inserts a row so that the rows from that index on move down by one.
    void AddRowAt(int index, const QString &text);
    void RemoveRowAt(int index);

    int RowCount() const { return count(); }
    QString RowTextAt(int index) const { return itemText(index); }

    // -1 when no row is selected. Setting a value outside the rows leaves none selected.
    int SelectedRowIndex() const { return currentIndex(); }
    void setSelectedRowIndex(int index);

signals:
    void SelectionChanged();
};

} // namespace platform

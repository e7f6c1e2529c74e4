#pragma once
// A list of text rows under a header, one selected row at most. Cells are only ever text;
// clicking a header never reorders the rows. Tab and Shift+Tab leave the list for the window's
// next and previous control.

#include <QTableWidget>

namespace platform {

class ListBox : public QTableWidget {
    Q_OBJECT
public:
    explicit ListBox(QWidget *parent = nullptr);

    // Header line first, then one line per row; cells separated by tabs, lines by line feeds.
    void setInitialValue(const QString &text);

    int RowCount() const { return rowCount(); }
    int ColumnCount() const { return columnCount(); }
    QString HeaderAt(int column) const;
    // Indexes outside the table read as empty text and are not written: every caller checks its
    // row first, and a slip must not bring the program down.
    bool isCell(int row, int column) const;
    QString CellTextAt(int row, int column) const;
    void setCellTextAt(int row, int column, const QString &text);
    // -1 when no row is selected; any value below 0 clears the selection.
    int SelectedRowIndex() const;
    void setSelectedRowIndex(int row);

signals:
    void DoublePressed();

protected:
    void changeEvent(QEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    void fitRowHeightToFont();
};

} // namespace platform

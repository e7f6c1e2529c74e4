#include "listbox.h"

#include <QHeaderView>
#include <QMouseEvent>

namespace platform {

ListBox::ListBox(QWidget *parent) : QTableWidget(parent) {
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves the focus on to the window's next control, as in any list box; a table would
    // walk its cells with it and keep the keyboard for ever. The arrow keys move between rows.
    setTabKeyNavigation(false);
    setSortingEnabled(false);
    setWordWrap(false);
    verticalHeader()->hide();
    horizontalHeader()->setSectionsClickable(false);
    horizontalHeader()->setSectionsMovable(false);
    // No column widths are given: the columns share the list's width equally.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    fitRowHeightToFont();
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

void ListBox::setInitialValue(const QString &text) {
    const QStringList lines = text.split(u'\n');
    if (lines.isEmpty()) return;
    const QStringList header = lines.first().split(u'\t');
    setColumnCount(int(header.size()));
    setHorizontalHeaderLabels(header);
    setRowCount(int(lines.size()) - 1);
    for (int row = 0; row + 1 < lines.size(); ++row) {
        const QStringList cells = lines.at(row + 1).split(u'\t');
        for (int column = 0; column < columnCount(); ++column)
            setItem(row, column,
                    new QTableWidgetItem(column < cells.size() ? cells.at(column) : QString()));
    }
}

QString ListBox::HeaderAt(int column) const {
    if (column < 0 || column >= columnCount()) return {};
    const QTableWidgetItem *header = horizontalHeaderItem(column);
    return header ? header->text() : QString();
}

bool ListBox::isCell(int row, int column) const {
    return row >= 0 && column >= 0 && row < rowCount() && column < columnCount();
}

QString ListBox::CellTextAt(int row, int column) const {
    if (!isCell(row, column)) return {};
    const QTableWidgetItem *cell = item(row, column);
    return cell ? cell->text() : QString();
}

void ListBox::setCellTextAt(int row, int column, const QString &text) {
    if (!isCell(row, column)) return;
    if (QTableWidgetItem *cell = item(row, column))
        cell->setText(text);
    else
        setItem(row, column, new QTableWidgetItem(text));
}

int ListBox::SelectedRowIndex() const {
    const QList<QTableWidgetItem *> selected = selectedItems();
    return selected.isEmpty() ? -1 : selected.first()->row();
}

void ListBox::setSelectedRowIndex(int row) {
    if (row < 0 || row >= rowCount()) {
        clearSelection();
        return;
    }
    selectRow(row);
}

void ListBox::fitRowHeightToFont() {
    // Rows as high as a line of the list's font, so that the whole table shows in the space the
    // window was designed with.
    const int rowHeight = fontMetrics().height() + 2;
    verticalHeader()->setMinimumSectionSize(rowHeight);
    verticalHeader()->setDefaultSectionSize(rowHeight);
}

void ListBox::changeEvent(QEvent *event) {
    QTableWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange) fitRowHeightToFont();
}

void ListBox::mouseDoubleClickEvent(QMouseEvent *event) {
    QTableWidget::mouseDoubleClickEvent(event);
    if (event->button() == Qt::LeftButton && itemAt(event->position().toPoint()))
        emit DoublePressed();
}

} // namespace platform

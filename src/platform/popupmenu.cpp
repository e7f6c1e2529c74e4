#include "popupmenu.h"

#include <QSignalBlocker>

namespace platform {

PopupMenu::PopupMenu(QWidget *parent) : QComboBox(parent) {
    setEditable(false);
    setInsertPolicy(QComboBox::NoInsert);
    // activated is the user's choice, by mouse, keyboard or wheel, raised even when the chosen
    // row is the one already selected.
    connect(this, &QComboBox::activated, this, [this] { emit SelectionChanged(); });
}

void PopupMenu::setInitialValue(const QString &text) {
    const QSignalBlocker quiet(this);
    clear();
    if (!text.isEmpty()) addItems(text.split(u'\n'));
    setCurrentIndex(count() > 0 ? 0 : -1);
}

void PopupMenu::AddRow(const QString &text) {
    const QSignalBlocker quiet(this);
    addItem(text);
}

void PopupMenu::AddRowAt(int index, const QString &text) {
    const QSignalBlocker quiet(this);
    insertItem(index, text);
}

void PopupMenu::RemoveRowAt(int index) {
    if (index < 0 || index >= count()) return;
    const QSignalBlocker quiet(this);
    removeItem(index);
}

void PopupMenu::setSelectedRowIndex(int index) {
    {
        const QSignalBlocker quiet(this);
        setCurrentIndex(index >= 0 && index < count() ? index : -1);
    }
    emit SelectionChanged();
}

} // namespace platform

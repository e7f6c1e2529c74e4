#pragma once
// The rows of the additional-elements window's "Edit isotopes" popup as the user sees them: the
// prompt row first, then one element name per row.

#include "popupmenu.h"
#include "window1.h"

#include <QStringList>

inline QStringList popupRows() {
    const platform::PopupMenu *popup = Window1::instance()->PopupMenu1();
    QStringList rows;
    for (int row = 0; row < popup->RowCount(); ++row)
        rows << popup->RowTextAt(row);
    return rows;
}

#pragma once
// What the desktop gives the text fields and text areas of a window without any code of the
// program's own. The Edit menu's Undo, Cut, Copy and Paste act on the text widget that has the
// focus and are enabled only while they can act there: Copy and Cut with a selection, Paste with
// text on the clipboard, Undo with something to undo, Cut, Paste and Undo only where the text can
// be edited. And the window's menu shortcuts reach their items from inside a text widget instead
// of being taken by the widget's own key bindings (on X11 a line edit erases its line on Ctrl+U).
// The widgets keep their own Ctrl+Z, Ctrl+X, Ctrl+C and Ctrl+V: a key combination that a text
// widget claims for editing goes to the widget alone, never also to the Edit item.

#include <QList>

class QAction;
class QWidget;

namespace platform {

struct EditItems {
    QAction *undo = nullptr;
    QAction *cut = nullptr;
    QAction *copy = nullptr;
    QAction *paste = nullptr;
};

// Binds the four items to whichever line edit or plain-text area inside `window` has the focus,
// for as long as the window lives. While the window's menu bar has the keyboard (Alt and the
// arrow keys), they stay on the text that had the focus, whose selection is kept, as under a
// menu opened with the mouse. When the menu bar is left for anywhere but that text (a click on
// another widget, another window), the text is left as that focus change would leave it.
void connectEditItems(QWidget *window, const EditItems &items);

// The shortcuts of `items` pass through `textWidget` to the items: the widget neither claims
// those key combinations nor edits its text with them.
void passShortcutsToItems(QWidget *textWidget, const QList<QAction *> &items);

} // namespace platform

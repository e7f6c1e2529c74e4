#include "textcommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenuBar>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>

namespace platform {

namespace {

bool clipboardHasText() {
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    return data != nullptr && data->hasText();
}

// Follows the focus within one window and keeps the Edit items on the text widget that has it.
class EditItemsBinding : public QObject {
public:
    EditItemsBinding(QWidget *window, const EditItems &items)
        : QObject(window), m_window(window), m_items(items),
          m_clipboardHasText(clipboardHasText()) {
        connect(qApp, &QApplication::focusChanged, this, &EditItemsBinding::followFocus);
        connect(QGuiApplication::clipboard(), &QClipboard::dataChanged, this, [this] {
            m_clipboardHasText = clipboardHasText();
            updateItems();
        });
        connect(items.undo, &QAction::triggered, this,
                [this] { act([](auto *text) { text->undo(); }); });
        connect(items.cut, &QAction::triggered, this,
                [this] { act([](auto *text) { text->cut(); }); });
        connect(items.copy, &QAction::triggered, this,
                [this] { act([](auto *text) { text->copy(); }); });
        connect(items.paste, &QAction::triggered, this,
                [this] { act([](auto *text) { text->paste(); }); });
        followFocus(nullptr, QApplication::focusWidget());
    }

private:
    void followFocus(QWidget *, QWidget *now) {
        // Focus in another window, or in a menu opened over this one, leaves the items as they
        // are: they belong to this window's menu bar, and a menu does not take the focus away
        // from the widget it acts on. The menu bar itself does take the focus while it is used
        // from the keyboard (Alt, then the arrows), and gives it back when it is left; in
        // between, its items still act on the text that had the focus before.
        if (now == nullptr || now->window() != m_window) return;
        if (qobject_cast<QMenuBar *>(now)) return;
        setTarget(qobject_cast<QLineEdit *>(now) || qobject_cast<QPlainTextEdit *>(now) ? now
                                                                                        : nullptr);
    }

    void setTarget(QWidget *target) {
        if (target != m_target) {
            for (const QMetaObject::Connection &connection : std::as_const(m_connections))
                disconnect(connection);
            m_connections.clear();
            if (m_target) m_target->removeEventFilter(this);
            m_target = target;
            if (target) target->installEventFilter(this);
            if (auto *line = qobject_cast<QLineEdit *>(target)) {
                m_connections << connect(line, &QLineEdit::selectionChanged, this,
                                         &EditItemsBinding::updateItems)
                              << connect(line, &QLineEdit::textChanged, this,
                                         &EditItemsBinding::updateItems);
            } else if (auto *area = qobject_cast<QPlainTextEdit *>(target)) {
                m_connections << connect(area, &QPlainTextEdit::copyAvailable, this,
                                         &EditItemsBinding::updateItems)
                              << connect(area, &QPlainTextEdit::undoAvailable, this,
                                         &EditItemsBinding::updateItems);
            }
        }
        updateItems();
    }

    void updateItems() {
        bool selection = false;
        bool undo = false;
        bool editable = false;
        if (auto *line = qobject_cast<QLineEdit *>(m_target.data())) {
            selection = line->hasSelectedText();
            undo = line->isUndoAvailable();
            editable = !line->isReadOnly();
        } else if (auto *area = qobject_cast<QPlainTextEdit *>(m_target.data())) {
            selection = area->textCursor().hasSelection();
            undo = area->document()->isUndoAvailable();
            editable = !area->isReadOnly();
        }
        m_items.undo->setEnabled(editable && undo);
        m_items.cut->setEnabled(editable && selection);
        m_items.copy->setEnabled(selection);
        m_items.paste->setEnabled(editable && m_clipboardHasText);
    }

    // While the menu bar has the keyboard, the text that had the focus is treated as it is
    // under a menu opened over it: its selection stays, and stays in view. A line edit would
    // drop it when it loses the focus for the menu bar's reason, and with it what Copy and Cut
    // act on. The focus-out it was spared is owed to it until the menu bar is left: back to the
    // same text nothing is owed, but a focus that goes anywhere else (a click on another
    // widget, Tab, another window, the window going away) must leave the text as that focus
    // change would have left it had the menu bar never been used: a line edit then drops its
    // selection and selects all of itself again when Tab brings the focus back, and the results
    // area hides its selection.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() != QEvent::FocusOut) return false;
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (watched == m_target && reason == Qt::MenuBarFocusReason && !m_spared)
            return spare(m_target);
        // A menu dropped down from the bar takes the focus from it only while it is open; the bar
        // has the keyboard again when it closes.
        if (watched == m_menuBar && m_spared && reason != Qt::PopupFocusReason) handBack(reason);
        return false;
    }

    bool spare(QWidget *text) {
        // The menu bar is the focus widget by now; without it in sight the debt could never be
        // paid, and the text had better take its focus-out as it comes.
        auto *bar = qobject_cast<QMenuBar *>(QApplication::focusWidget());
        if (!bar) return false;
        m_spared = text;
        m_menuBar = bar;
        bar->installEventFilter(this);
        QFocusEvent asUnderAMenu(QEvent::FocusOut, Qt::PopupFocusReason);
        QCoreApplication::sendEvent(text, &asUnderAMenu);
        return true;
    }

    // Called as the menu bar loses the focus, for `reason`; the new focus widget is already set.
    void handBack(Qt::FocusReason reason) {
        QWidget *text = m_spared;
        m_spared = nullptr;
        if (m_menuBar) m_menuBar->removeEventFilter(this);
        m_menuBar = nullptr;
        QWidget *now = QApplication::focusWidget();
        if (!text || now == text) return;
        QFocusEvent owed(QEvent::FocusOut,
                         reason == Qt::MenuBarFocusReason ? Qt::OtherFocusReason : reason);
        QCoreApplication::sendEvent(text, &owed);
        // Another window took the focus: coming back, the keyboard goes to the text again, as it
        // would had the text lost the focus to that window itself, not to a menu bar that has
        // left keyboard navigation by then.
        if (reason == Qt::ActiveWindowFocusReason && !text->isActiveWindow() && text->isVisible())
            text->setFocus(Qt::ActiveWindowFocusReason);
    }

    // Runs the command on the focused text widget, whichever kind it is.
    template <class Command> void act(Command command) {
        if (auto *line = qobject_cast<QLineEdit *>(m_target.data()))
            command(line);
        else if (auto *area = qobject_cast<QPlainTextEdit *>(m_target.data()))
            command(area);
        updateItems();
    }

    QWidget *m_window;
    EditItems m_items;
    bool m_clipboardHasText;
    QPointer<QWidget> m_target;
    // The text that lost the focus to the menu bar without being told, and that bar.
    QPointer<QWidget> m_spared;
    QPointer<QMenuBar> m_menuBar;
    QList<QMetaObject::Connection> m_connections;
};

// Installed on one text widget: the key combinations of the items are not the widget's.
class ShortcutPassage : public QObject {
public:
    ShortcutPassage(QWidget *textWidget, const QList<QAction *> &items)
        : QObject(textWidget), m_items(items) {
        textWidget->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::ShortcutOverride && event->type() != QEvent::KeyPress)
            return false;
        if (!isItemShortcut(*static_cast<QKeyEvent *>(event))) return false;
        if (event->type() == QEvent::ShortcutOverride) {
            // Left unclaimed, the combination goes to the shortcut of its item.
            event->ignore();
        } else {
            // A press that reaches the widget all the same (its item could not take it) must
            // still not edit the text.
            event->accept();
        }
        return true;
    }

private:
    bool isItemShortcut(const QKeyEvent &key) const {
        const QKeySequence pressed(key.keyCombination());
        for (const QAction *item : m_items)
            if (!item->shortcut().isEmpty() && item->shortcut() == pressed) return true;
        return false;
    }

    QList<QAction *> m_items;
};

} // namespace

void connectEditItems(QWidget *window, const EditItems &items) {
    new EditItemsBinding(window, items);
}

void passShortcutsToItems(QWidget *textWidget, const QList<QAction *> &items) {
    new ShortcutPassage(textWidget, items);
}

} // namespace platform

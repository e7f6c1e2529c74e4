#include "textcommands.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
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
        // from the widget it acts on.
        if (now == nullptr || now->window() != m_window) return;
        setTarget(qobject_cast<QLineEdit *>(now) || qobject_cast<QPlainTextEdit *>(now) ? now
                                                                                        : nullptr);
    }

    void setTarget(QWidget *target) {
        if (target != m_target) {
            for (const QMetaObject::Connection &connection : std::as_const(m_connections))
                disconnect(connection);
            m_connections.clear();
            m_target = target;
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

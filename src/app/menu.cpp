/*
 * Builds the single menu bar from lists of item designs. Every item, separators included, gets an
 * object name, so item() can find it by name through findChild at any depth below the bar.
 * instance() creates the bar the first time it is called.
 */
#include "menu.h"

#include <QAction>
#include <QMenu>
#include <QPointer>

namespace {

struct ItemDesign {
    const char *name;
    const char *text;
    bool autoEnabled;
    const char *shortcut; // nullptr: never assigned
};

// QPointer becomes null if the bar is deleted, so the next instance() call builds a new one.
QPointer<Menu> &slot() {
    static QPointer<Menu> menu;
    return menu;
}

QMenu *addTitle(QMenuBar *bar, const char *name, const char *text) {
    QMenu *menu = bar->addMenu(QString::fromUtf8(text));
    // The QMenu gets the "Menu" suffix and its title action the plain name, so item("File") finds
    // the action.
    menu->setObjectName(QStringLiteral("%1Menu").arg(QLatin1String(name)));
    menu->menuAction()->setObjectName(QString::fromUtf8(name));
    return menu;
}

void addItems(QMenu *menu, std::initializer_list<ItemDesign> items) {
    for (const ItemDesign &design : items) {
        QAction *action = nullptr;
        // A text of "-" makes a separator, which is still named and enabled like any other item.
        if (QString::fromUtf8(design.text) == u"-") {
            action = menu->addSeparator();
        } else {
            action = menu->addAction(QString::fromUtf8(design.text));
        }
        action->setObjectName(QString::fromUtf8(design.name));
        // Items that are not auto-enabled (the Edit items) start disabled; the main window's
        // text fields enable them while they can act.
        action->setEnabled(design.autoEnabled);
        action->setVisible(true);
        // nullptr skips setShortcut entirely, while "" sets an empty key sequence.
        if (design.shortcut) action->setShortcut(QKeySequence(QString::fromUtf8(design.shortcut)));
    }
}

} // namespace

Menu *Menu::instance() {
    if (!slot()) slot() = new Menu();
    return slot();
}

Menu::Menu() {
    Untitled0();
    Untitled1();
}

void Menu::Untitled0() {
    QMenu *file = addTitle(this, "File", "File");
    addItems(file, {
                       {"FilePrint", "Print", true, "Ctrl+P"},
                       {"FileRun", "Run", true, "Ctrl+R"},
                       {"FileClear", "Clear", true, ""},
                       {"FileApplynitrogenrule", "Apply nitrogen rule", true, ""},
                       {"FileAdditionalelements", "Additional elements", true, ""},
                       {"FileElementdata", "Show isotope data", true, ""},
                       {"FileMoreinfo", "More info", true, ""},
                       {"FileSeparator", "-", true, nullptr},
                       {"FileUpdate", "Check for updates...", true, "Ctrl+U"},
                       {"FileAbout", "About this program", true, ""},
                       {"FileQuit", "Quit", true, "Ctrl+Q"},
                   });
    // These lookups rely on addItems having already named the actions; otherwise item() returns
    // null.
    for (const char *name :
         {"FileApplynitrogenrule", "FileAdditionalelements", "FileElementdata"}) {
        QAction *action = item(QString::fromUtf8(name));
        action->setCheckable(true);
        action->setChecked(false);
    }
    // QuitRole lets Qt move Quit to the place the platform expects for it.
    item(QStringLiteral("FileQuit"))->setMenuRole(QAction::QuitRole);
}

void Menu::Untitled1() {
    QMenu *edit = addTitle(this, "Edit", "Edit");
    addItems(edit, {
                       {"EditUndo", "Undo", false, "Ctrl+Z"},
                       {"EditCut", "Cut", false, "Ctrl+X"},
                       {"EditCopy", "Copy", false, "Ctrl+C"},
                       {"EditPaste", "Paste", false, "Ctrl+V"},
                   });
}

QAction *Menu::item(const QString &name) const {
    // findChild searches recursively and returns null when no child has that name.
    return findChild<QAction *>(name);
}

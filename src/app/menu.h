#pragma once
// The one menu bar, shared by the application and the main window: File and Edit menus whose
// items are found by name. It is built at start-up, before any window exists, and never
// changes afterwards but for three check marks.

#include <QMenuBar>

class QAction;

class Menu : public QMenuBar {
    Q_OBJECT
public:
    static Menu *instance();

    // The item of that name at any depth below the bar ("FileRun", "File", "EditCopy", ...).
    QAction *item(const QString &name) const;

private:
    Menu();
    void Untitled0(); // the File menu
    void Untitled1(); // the Edit menu
};

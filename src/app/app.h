#pragma once
// The application object. Start-up creates it with its version record and the shared menu bar,
// then raises its opening, which sets the shared line end and application name before any
// window exists: the start text needs them.

#include <QApplication>
#include <QString>

class Menu;
class QAction;

class App : public QApplication {
    Q_OBJECT
public:
    App(int &argc, char **argv);

    static App *instance();

    void Event_Opening();

    Menu *MenuBar = nullptr;

    // Version record; the version the user sees and the update check compares is
    // Module1::version.
    int MajorVersion = 0;
    int MinorVersion = 0;
    int BugVersion = 0;
    int NonReleaseVersion = 0;
    int StageCode = 0;
    QString VersionYear;
    QString Version;
    QString Description;
};

// The "Show isotope data" item, reached through the application's menu bar, so that the tool
// windows can set its check mark.
QAction *FileElementdata();

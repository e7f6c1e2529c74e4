#include "app.h"

#include "menu.h"
#include "module1strings.h"

App::App(int &argc, char **argv) : QApplication(argc, argv) {
    MajorVersion = 1;
    MinorVersion = 7;
    BugVersion = 0;
    NonReleaseVersion = 0;
    StageCode = 2;
    VersionYear = QStringLiteral("2021");
    setApplicationName(QStringLiteral("Kestrune"));
    setApplicationVersion(QStringLiteral("1.70"));
    MenuBar = Menu::instance();
}

App *App::instance() {
    return qobject_cast<App *>(QCoreApplication::instance());
}

void App::Event_Opening() {
    Module1::CR = QStringLiteral("\n");
    Module1::appname = QStringLiteral("Kestrune(linux)");
}

QAction *FileElementdata() {
    return App::instance()->MenuBar->item(QStringLiteral("FileElementdata"));
}

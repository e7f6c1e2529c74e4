/*
 * Builds the application object: it copies the release record into the version fields, sets the
 * application name and version, and creates the shared menu bar. Event_Opening must run afterwards
 * to set the shared line end and name.
 */
#include "app.h"

#include "menu.h"
#include "module1strings.h"
#include "release.h"

App::App(int &argc, char **argv) : QApplication(argc, argv) {
    MajorVersion = release::MajorVersion;
    MinorVersion = release::MinorVersion;
    BugVersion = release::BugVersion;
    NonReleaseVersion = release::NonReleaseVersion;
    StageCode = release::StageCode;
    VersionYear = QString::fromUtf8(release::Year);
    setApplicationName(QStringLiteral("Kestrune"));
    setApplicationVersion(QString::fromUtf8(release::Number));
    MenuBar = Menu::instance();
}

App *App::instance() {
    // qobject_cast gives null if the running application object is not an App.
    return qobject_cast<App *>(QCoreApplication::instance());
}

void App::Event_Opening() {
    Module1::CR = QStringLiteral("\n");
    Module1::appname = QStringLiteral("Kestrune(linux)");
}

QAction *FileElementdata() {
    return App::instance()->MenuBar->item(QStringLiteral("FileElementdata"));
}

// Start-up: the application object with its version record and menu bar, its opening (the
// shared line end and name), then the main window, which prints the start text; then the event
// loop until File > Quit or the main window's close button ends it.

#include "app.h"
#include "textwindow.h"

int main(int argc, char **argv) {
    App app(argc, argv);
    app.Event_Opening();
    TextWindow::instance();
    return app.exec();
}

// kestrune-window-bench: the real main window, offscreen, from pressing Run to the report
// standing in the results area. Prints the time of each of several runs and of the engine alone
// on the same input, so the cost the results area adds can be read off.
//
//   kestrune-window-bench [--mass TEXT] [--repeat N]

#include "app.h"
#include "elementtable.h"
#include "run.h"
#include "textarea.h"
#include "textwindow.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

class Discard final : public engine::RunHost {
public:
    void setMassText(const std::string &) override {}
    bool nitrogenRule() override { return false; }
    void print(std::string_view text) override { size += text.size(); }
    void yield() override {}
    std::size_t size = 0;
};

} // namespace

int main(int argc, char **argv) {
    QString mass = QStringLiteral("2000");
    int repeat = 5;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::strcmp(argv[i], "--mass") == 0)
            mass = QString::fromLocal8Bit(argv[++i]);
        else if (std::strcmp(argv[i], "--repeat") == 0)
            repeat = std::atoi(argv[++i]);
    }
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");

    App app(argc, argv);
    app.Event_Opening();
    TextWindow *window = TextWindow::instance();
    QCoreApplication::processEvents();

    for (int i = 0; i < repeat; ++i) {
        engine::RunInput input;
        input.table = engine::parseElementTable(engine::builtInElementText()).rows;
        input.massText = mass.toStdString();
        Discard discard;
        QElapsedTimer engineTimer;
        engineTimer.start();
        const engine::RunResult result = engine::calculate(input, discard);
        const double engineMs = double(engineTimer.nsecsElapsed()) / 1e6;

        window->PushButton2()->click();
        window->textfield1()->setText(mass);
        QElapsedTimer windowTimer;
        windowTimer.start();
        window->Pushbutton1()->click();
        QCoreApplication::processEvents();
        const double windowMs = double(windowTimer.nsecsElapsed()) / 1e6;

        std::printf("mass %s: %lld rows, %zu characters; engine %.1f ms; Run to report in the "
                    "window %.1f ms; area holds %d characters\n",
                    qPrintable(mass), static_cast<long long>(result.rows), discard.size, engineMs,
                    windowMs, window->textfield2()->textLength());
    }
    return 0;
}

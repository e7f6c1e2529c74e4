// kestrune-window-bench: the real main window, offscreen, from pressing Run to the report
// standing in the results area. Prints the time of each of several runs and of the engine alone
// on the same input, so the cost the results area adds can be read off. With --keep the runs
// follow one another without Clear, as a user's runs do, and the process's memory is printed
// after each run and after a final Clear.
//
//   kestrune-window-bench [--mass TEXT] [--repeat N] [--keep]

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

// The resident and the peak resident memory of this process, in MiB, from /proc/self/status.
std::string memory() {
    std::FILE *status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return "memory unknown";
    long rss = -1;
    long peak = -1;
    char line[256];
    while (std::fgets(line, sizeof line, status) != nullptr) {
        if (std::strncmp(line, "VmRSS:", 6) == 0) rss = std::atol(line + 6);
        if (std::strncmp(line, "VmHWM:", 6) == 0) peak = std::atol(line + 6);
    }
    std::fclose(status);
    char text[96];
    std::snprintf(text, sizeof text, "resident %ld MiB, peak %ld MiB", rss / 1024, peak / 1024);
    return text;
}

} // namespace

int main(int argc, char **argv) {
    QString mass = QStringLiteral("2000");
    int repeat = 5;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--keep") == 0)
            keep = true;
        else if (i + 1 < argc && std::strcmp(argv[i], "--mass") == 0)
            mass = QString::fromLocal8Bit(argv[++i]);
        else if (i + 1 < argc && std::strcmp(argv[i], "--repeat") == 0)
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

        if (!keep) window->PushButton2()->click();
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
        if (keep) std::printf("   after run %d: %s\n", i + 1, memory().c_str());
    }
    if (keep) {
        window->PushButton2()->click();
        QCoreApplication::processEvents();
        std::printf("   after Clear: %s\n", memory().c_str());
    }
    return 0;
}

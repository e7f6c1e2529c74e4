#include "module1.h"

#include "listbox.h"
#include "module1strings.h"
#include "run.h"
#include "textarea.h"
#include "textwindow.h"
#include "window1.h"
#include "window3.h"
#include "yield.h"

#include <QCheckBox>
#include <QLineEdit>

namespace Module1 {

void Print(const QString &text) {
    platform::TextArea *area = TextWindow::instance()->textfield2();
    area->setSelectedText(text);
    area->setSelectedText(QStringLiteral("\r"));
}

namespace {

// What the engine reads and writes while it runs: the main window's controls, the results area
// and the event loop.
class WindowRunHost final : public engine::RunHost {
public:
    explicit WindowRunHost(TextWindow *window) : m_window(window) {}

    void setMassText(const std::string &text) override {
        m_window->textfield1()->setText(QString::fromStdString(text));
    }
    bool nitrogenRule() override { return m_window->checkbox1()->isChecked(); }
    void print(std::string_view text) override {
        Print(QString::fromUtf8(text.data(), qsizetype(text.size())));
    }
    void yield() override { platform::RuntimeBackgroundTask(); }

private:
    TextWindow *m_window;
};

} // namespace

void calculate() {
    // The yield keeps user input queued, but a timer or network event served during a run must
    // not start a second run inside it either.
    static bool running = false;
    if (running) return;
    running = true;
    const struct Finish {
        ~Finish() { running = false; }
    } finish;

    platform::ListBox *table = Window3::instance()->ListBox1();
    TextWindow *window = TextWindow::instance();

    engine::RunInput input;
    const int rows = table->RowCount();
    input.table.resize(std::size_t(rows));
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < engine::ColumnCount; ++column)
            input.table[std::size_t(row)][std::size_t(column)] =
                table->CellTextAt(row, column).toStdString();
    }
    input.massText = window->textfield1()->text().toStdString();
    input.additionalElements = window->CheckBox2()->isChecked();
    if (input.additionalElements) {
        // Only a run that uses the counts refers to their window, which creates it.
        for (int k = 0; k + engine::BaseElementCount < rows; ++k)
            input.countTexts.push_back(Window1::instance()->textfield1(k)->text().toStdString());
    }
    input.lineEnd = CR.toStdString();

    WindowRunHost host(window);
    engine::calculate(input, host);
}

} // namespace Module1

#include "module1.h"

#include "module1strings.h"
#include "printing.h"
#include "report.h"
#include "textarea.h"
#include "textwindow.h"
#include "yield.h"

#include <QPrinter>

namespace Module1 {

namespace {
// Print geometry in points on a US-letter page (see printing.h): a column 540 wide whose blocks
// stand at 36, 36 and are 720 high, one block per page. The printing layer fits it to the page
// in use; the report's rows are kept whole there, so that their columns stay lined up.
constexpr int TextWidth = 540;
constexpr int BlockLeft = 36;
constexpr int BlockTop = 36;
constexpr int BlockHeight = 720;
} // namespace

void printer() {
    QPrinter setup(QPrinter::HighResolution);
    if (!psettings.isEmpty()) platform::setPageSetupSettings(setup, psettings);

    TextWindow *window = TextWindow::instance();
    platform::PrintDialogs &dialogs = platform::printDialogs();
    if (!dialogs.pageSetup(setup, window)) return;
    // Kept even if the print dialog is cancelled, so the next print opens with this setup.
    psettings = platform::pageSetupSettings(setup);

    if (!dialogs.print(setup, window)) return;

    platform::PrintJob graphics(setup, window);
    platform::StyledTextPrinter text(*window->textfield2(), graphics, TextWidth, engine::RowWidth);
    while (true) {
        if (text.eof()) break;
        text.drawBlock(BlockLeft, BlockTop, BlockHeight);
        if (!text.eof()) graphics.nextPage();
        platform::RuntimeBackgroundTask();
    }
    // The job is finished and sent as `graphics` goes out of scope.
}

} // namespace Module1

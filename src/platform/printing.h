#pragma once
// Printing, as the program's print command sees it: a page setup that can be kept as text and
// set back, the page-setup and print dialogs behind a seam that tests replace, a print job that
// starts its first page only when something is drawn, and a printer of a text area's text that
// hands out one block of whole lines at a time.
//
// Units: every position, width and height given to these classes is in points (1/72 inch) on
// the paper, measured from the paper's top-left corner, whatever the page margins of the setup.
// A US-letter sheet is 612 x 792 points, so a column 540 wide at 36, 36 leaves half an inch all
// round. They are turned into the printer's device pixels with its resolution, and the text is
// laid out at that resolution, so that the columns of a report line up at any printer's dpi.

#include <QFont>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPainter;
class QPlainTextEdit;
class QPrinter;
class QTextDocument;
class QWidget;

namespace platform {

// The page setup of a printer as a small text of key=value lines: paper, paper size in points,
// orientation, margins in points and the printer's name. Empty keys and values that do not
// parse are passed over, so a garbled or foreign text leaves the printer's defaults in place.
QString pageSetupSettings(const QPrinter &printer);
void setPageSetupSettings(QPrinter &printer, const QString &settings);

// The page-setup and print dialogs. Each answers true when the user confirms and leaves the
// choices in the printer; false when the user cancels.
class PrintDialogs {
public:
    virtual ~PrintDialogs() = default;
    virtual bool pageSetup(QPrinter &printer, QWidget *parent) = 0;
    virtual bool print(QPrinter &printer, QWidget *parent) = 0;
};

// The dialogs in use: Qt's own unless a test installed others.
PrintDialogs &printDialogs();
// Installs dialogs that the caller keeps alive; nullptr brings Qt's own back.
void setPrintDialogs(PrintDialogs *dialogs);

// The drawing side of one print job on a confirmed printer. The painter, and with it the job's
// first page, begins at the first drawing, so a job that draws nothing produces no output at
// all: no sheet, no file. The job ends when this object goes.
class PrintJob {
public:
    explicit PrintJob(QPrinter &printer);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    QPrinter &printer() const { return m_printer; }
    // The painter, begun on first use; null if the printer refused to start the job.
    QPainter *painter();
    // Ends the current page and starts a new one.
    void nextPage();

private:
    QPrinter &m_printer;
    std::unique_ptr<QPainter> m_painter;
    bool m_beginFailed = false;
};

// The whole text of a text area, taken as it stands when this is made, laid out in the area's
// fixed-pitch font in a column of the given width, and drawn a block at a time. A block is the
// run of whole lines that fits the block's height from its top; a line is never split between
// blocks, and a line taller than a whole block is drawn on its own so that printing moves on.
// Lines ending the text that hold nothing are not printed, so an empty area has nothing to draw.
class StyledTextPrinter {
public:
    StyledTextPrinter(const QPlainTextEdit &area, PrintJob &job, int width);
    ~StyledTextPrinter();
    StyledTextPrinter(const StyledTextPrinter &) = delete;
    StyledTextPrinter &operator=(const StyledTextPrinter &) = delete;

    // True once all the text has been drawn.
    bool eof() const;
    // Draws the next block at x, y (points) with the given height on the current page.
    void drawBlock(int x, int y, int height);

private:
    bool layOutNextParagraph();

    PrintJob &m_job;
    std::unique_ptr<QTextDocument> m_text;
    QFont m_font;
    double m_width = 0;  // device pixels
    double m_scaleX = 1; // device pixels per point
    double m_scaleY = 1;
    int m_lastParagraph = -1; // the last paragraph with something in it
    int m_paragraph = -1;     // the paragraph laid out in m_layout
    QTextLayout m_layout;
    int m_line = 0; // the next line of m_layout to draw
};

// The font the text is printed in: the area's font, with a size given in pixels for the screen
// taken as the same number of points on paper, as the print geometry is.
QFont printFont(const QFont &areaFont);

} // namespace platform

#pragma once
// Printing, as the program's print command sees it: a page setup that can be kept as text and
// set back, the page-setup and print dialogs behind a seam that tests replace, a print job that
// starts its first page only when something is drawn, and a printer of a text area's text that
// hands out one block of whole lines at a time.
//
// Units: every position, width and height given to these classes is in points (1/72 inch) on
// the paper, measured from the paper's top-left corner, whatever the page margins of the setup.
// The program gives its blocks as they stand on a US-letter sheet (612 x 792 points): a column
// 540 wide at 36, 36 and 720 high leaves half an inch all round. placeBlock() fits that block to
// the paper, orientation and margins in use, so that on any page the text lies inside the
// printable area. Points are turned into the printer's device pixels with its resolution, and
// the text is laid out at that resolution, so that the columns of a report line up at any dpi.

#include <QFont>
#include <QPointF>
#include <QString>
#include <QTextLayout>

#include <memory>

class QPageLayout;
class QPainter;
class QPlainTextEdit;
class QPrinter;
class QRectF;
class QTextDocument;
class QWidget;

namespace platform {

// The page setup of a printer as a small text of key=value lines: paper, paper size in points,
// orientation, margins in points and the printer's name. Empty keys and values that do not
// parse are passed over, so a garbled or foreign text leaves the printer's defaults in place.
QString pageSetupSettings(const QPrinter &printer);
void setPageSetupSettings(QPrinter &printer, const QString &settings);

// The page-setup and print dialogs. Each answers true when the user confirms and leaves the
// choices in the printer; false when the user cancels. Qt's print dialog offers no page range,
// selection or page set (the whole text is always printed) but does offer copies, which
// StyledTextPrinter draws itself where the printer does not make them.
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

// Where a block goes on the paper in use. The block is given as it stands on a US-letter page;
// it keeps its place where the page allows it and never reaches into the page setup's margins:
// - its top-left corner stays where it was given, or moves in to the left and top margins where
//   they are wider;
// - its width and height shrink to what is left of the printable area on the right and below;
// - when even a line of `wholeWidth` would not fit that width, or a single line of `lineHeight`
//   that height, everything is drawn smaller by one scale, so that such lines stay whole.
// On Letter and A4 portrait with a printer's own narrow margins (10 points for a PDF file) the
// block is used exactly as given.
struct BlockPlacement {
    QPointF origin;    // the block's top-left corner, in points from the paper's corner
    double width = 0;  // the column the text is laid out in, in points before scaling
    double height = 0; // the block's height, in points before scaling
    double scale = 1;  // 1, or what the text is drawn at to fit a narrow or low page
};
BlockPlacement placeBlock(const QPageLayout &page, const QRectF &block, double wholeWidth,
                          double lineHeight);

// The drawing side of one print job on a confirmed printer. The painter, and with it the job's
// first page, begins at the first drawing, so a job that draws nothing produces no output at
// all: no sheet, no file. A job that cannot begin (an output file that cannot be written, a
// printer that refuses it) is reported to the user in a message box over `parent`, once, and
// draws nothing. The job ends when this object goes.
class PrintJob {
public:
    explicit PrintJob(QPrinter &printer, QWidget *parent = nullptr);
    ~PrintJob();
    PrintJob(const PrintJob &) = delete;
    PrintJob &operator=(const PrintJob &) = delete;

    QPrinter &printer() const { return m_printer; }
    // The painter, begun on first use; null if the printer refused to start the job.
    QPainter *painter();
    // True once the printer has refused to start the job.
    bool failed() const { return m_beginFailed; }
    // Ends the current page and starts a new one.
    void nextPage();

    // The copies that the drawing itself has to repeat: the count chosen in the print dialog
    // when the printer does not make copies on its own (a PDF file), otherwise 1.
    int copiesToDraw() const;
    // Whether those copies are whole documents one after the other, or each page repeated.
    bool collateCopies() const;

private:
    void reportFailure();

    QPrinter &m_printer;
    QWidget *m_parent = nullptr;
    std::unique_ptr<QPainter> m_painter;
    bool m_beginFailed = false;
};

// The whole text of a text area, taken as it stands when this is made, laid out in the area's
// fixed-pitch font in a column of the given width, and drawn a block at a time. A block is the
// run of whole lines that fits the block's height from its top; a line is never split between
// blocks, and a line taller than a whole block is drawn on its own so that printing moves on.
// Lines ending the text that hold nothing are not printed, so an empty area has nothing to draw.
// Lines of up to `wholeColumns` characters are never wrapped: each is laid out in the width it
// needs, and where the page is too narrow for them the whole print is drawn smaller instead (see
// placeBlock). A paragraph with a longer line, or with a short one that tabs or wide characters
// make wider than a row, wraps at the column's width, all of it. Tabs stop every eight columns.
// The first block decides where every block goes and at what scale.
// Copies that the printer does not make itself are drawn here, as whole documents or page by page.
class StyledTextPrinter {
public:
    StyledTextPrinter(const QPlainTextEdit &area, PrintJob &job, int width, int wholeColumns = 0);
    ~StyledTextPrinter();
    StyledTextPrinter(const StyledTextPrinter &) = delete;
    StyledTextPrinter &operator=(const StyledTextPrinter &) = delete;

    // True once all the text has been drawn, in every copy, or once the job has failed.
    bool eof() const;
    // Draws the next block at x, y (points) with the given height on the current page.
    void drawBlock(int x, int y, int height);

private:
    struct Position {
        int paragraph = -1; // the paragraph laid out in m_layout
        int line = 0;       // the next line of it to draw
    };

    bool textDrawn() const;
    bool layOutNextParagraph();
    // Whether every line of the paragraph laid out unwrapped is as short as a report row.
    bool linesAreRows() const;
    // Lays out one paragraph in the column, wrapped at its width or on one line.
    void layOut(const QString &text, bool wrap);
    void seek(Position position);
    void place(int x, int y, int height);

    PrintJob &m_job;
    std::unique_ptr<QTextDocument> m_text;
    QFont m_font;
    double m_tabStop = 0;    // eight spaces, in the units a text layout takes
    double m_width = 0;      // points, as the caller gave it
    int m_wholeColumns = 0;  // the characters of a report row
    double m_wholeWidth = 0; // points: the width of `wholeColumns` characters
    double m_scaleX = 1;     // device pixels per point
    double m_scaleY = 1;
    bool m_placed = false;    // the first block has fixed the placement below
    BlockPlacement m_block;   // where every block goes
    int m_lastParagraph = -1; // the last paragraph with something in it
    Position m_position;
    QTextLayout m_layout;
    int m_copies = 1; // copies to draw, and whether whole documents follow each other
    bool m_collate = true;
    int m_copy = 0; // the copy being drawn: of the document, or of the current page
};

// The font the text is printed in: the area's font, with a size given in pixels for the screen
// taken as the same number of points on paper, as the print geometry is.
QFont printFont(const QFont &areaFont);

} // namespace platform

#include "printing.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QMarginsF>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QRectF>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

#include <algorithm>
#include <optional>

namespace platform {

// ---------------------------------------------------------------------------------------------
// Page setup as text

namespace {

constexpr double PointsPerInch = 72.0;

QString number(double value) {
    return QString::number(value, 'g', 10);
}

std::optional<double> parseNonNegative(const QString &text) {
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !(value >= 0) || value > 1e6) return std::nullopt;
    return value;
}

std::optional<QPageSize::PageSizeId> knownPaper(const QString &key) {
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto pageSizeId = QPageSize::PageSizeId(id);
        if (pageSizeId != QPageSize::Custom && QPageSize::key(pageSizeId) == key) return pageSizeId;
    }
    return std::nullopt;
}

std::optional<QPageSize> parsePaper(const QHash<QString, QString> &values) {
    if (const auto id = knownPaper(values.value(QStringLiteral("paper")))) return QPageSize(*id);
    const QStringList size = values.value(QStringLiteral("size")).split(u'x');
    if (size.size() != 2) return std::nullopt;
    const auto width = parseNonNegative(size[0]);
    const auto height = parseNonNegative(size[1]);
    if (!width || !height || *width < 1 || *height < 1) return std::nullopt;
    return QPageSize(QSizeF(*width, *height), QPageSize::Point, QString(), QPageSize::FuzzyMatch);
}

std::optional<QMarginsF> parseMargins(const QString &text) {
    const QStringList parts = text.split(u',');
    if (parts.size() != 4) return std::nullopt;
    double values[4];
    for (int i = 0; i < 4; ++i) {
        const auto value = parseNonNegative(parts[i]);
        if (!value) return std::nullopt;
        values[i] = *value;
    }
    return QMarginsF(values[0], values[1], values[2], values[3]);
}

} // namespace

QString pageSetupSettings(const QPrinter &printer) {
    const QPageLayout layout = printer.pageLayout();
    const QPageSize paper = layout.pageSize();
    const QSizeF size = paper.size(QPageSize::Point);
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    QStringList lines;
    lines << QStringLiteral("paper=") +
                 (paper.id() == QPageSize::Custom ? QString() : QPageSize::key(paper.id()));
    lines << QStringLiteral("size=") + number(size.width()) + u'x' + number(size.height());
    lines << QStringLiteral("orientation=") + (layout.orientation() == QPageLayout::Landscape
                                                   ? QStringLiteral("landscape")
                                                   : QStringLiteral("portrait"));
    lines << QStringLiteral("margins=") + number(margins.left()) + u',' + number(margins.top()) +
                 u',' + number(margins.right()) + u',' + number(margins.bottom());
    lines << QStringLiteral("printer=") + printer.printerName();
    return lines.join(u'\n') + u'\n';
}

void setPageSetupSettings(QPrinter &printer, const QString &settings) {
    QHash<QString, QString> values;
    for (const QString &line : settings.split(u'\n')) {
        const qsizetype equals = line.indexOf(u'=');
        if (equals > 0) values.insert(line.left(equals).trimmed(), line.mid(equals + 1).trimmed());
    }

    // The printer comes first: choosing one brings in its own page defaults, which the stored
    // paper and margins then replace. A printer that has gone since is passed over.
    const QString printerName = values.value(QStringLiteral("printer"));
    if (!printerName.isEmpty() && printerName != printer.printerName() &&
        QPrinterInfo::availablePrinterNames().contains(printerName))
        printer.setPrinterName(printerName);

    if (const auto paper = parsePaper(values)) printer.setPageSize(*paper);

    const QString orientation = values.value(QStringLiteral("orientation"));
    if (orientation == QLatin1String("landscape"))
        printer.setPageOrientation(QPageLayout::Landscape);
    else if (orientation == QLatin1String("portrait"))
        printer.setPageOrientation(QPageLayout::Portrait);

    // Margins the printer cannot honour are refused by Qt and the printer's own stay.
    if (const auto margins = parseMargins(values.value(QStringLiteral("margins"))))
        printer.setPageMargins(*margins, QPageLayout::Point);
}

// ---------------------------------------------------------------------------------------------
// Dialogs

namespace {

class QtPrintDialogs final : public PrintDialogs {
public:
    bool pageSetup(QPrinter &printer, QWidget *parent) override {
        QPageSetupDialog dialog(&printer, parent);
        return dialog.exec() == QDialog::Accepted;
    }

    bool print(QPrinter &printer, QWidget *parent) override {
        QPrintDialog dialog(&printer, parent);
        // The whole text is always printed, so there is no page range or selection to offer.
        dialog.setOptions(QAbstractPrintDialog::PrintToFile |
                          QAbstractPrintDialog::PrintShowPageSize |
                          QAbstractPrintDialog::PrintCollateCopies);
        // Qt's dialog on Linux shows its page range all the same, because a CUPS queue could
        // apply one (a PDF file ignores it), along with CUPS's odd or even page set. The box
        // that holds them stays in view, set to all pages, and cannot be changed.
        if (auto *range = dialog.findChild<QWidget *>(QStringLiteral("gbPrintRange")))
            range->setEnabled(false);
        // Reverse page order is CUPS's too: a PDF file would ignore it, and the program draws
        // its pages first to last, so it is not offered either.
        if (auto *reverse = dialog.findChild<QWidget *>(QStringLiteral("reverse")))
            reverse->setEnabled(false);
        return dialog.exec() == QDialog::Accepted;
    }
};

PrintDialogs *installedDialogs = nullptr;

} // namespace

PrintDialogs &printDialogs() {
    static QtPrintDialogs qtDialogs;
    return installedDialogs ? *installedDialogs : qtDialogs;
}

void setPrintDialogs(PrintDialogs *dialogs) {
    installedDialogs = dialogs;
}

// ---------------------------------------------------------------------------------------------
// Block placement

BlockPlacement placeBlock(const QPageLayout &page, const QRectF &block, double wholeWidth,
                          double lineHeight) {
    const QRectF paper = page.fullRect(QPageLayout::Point);
    QRectF printable = paper.marginsRemoved(page.margins(QPageLayout::Point));
    if (printable.width() <= 0 || printable.height() <= 0) printable = paper;

    QPointF origin(std::max(block.left(), printable.left()),
                   std::max(block.top(), printable.top()));
    // A corner so far in that nothing would be left to the right or below it: the block takes
    // the printable area's own corner instead.
    if (origin.x() >= printable.right() || origin.y() >= printable.bottom())
        origin = printable.topLeft();
    const double roomWidth = printable.right() - origin.x();
    const double roomHeight = printable.bottom() - origin.y();

    BlockPlacement placement;
    placement.origin = origin;
    if (wholeWidth > 0) placement.scale = std::min(placement.scale, roomWidth / wholeWidth);
    if (lineHeight > 0) placement.scale = std::min(placement.scale, roomHeight / lineHeight);
    placement.width = std::min(block.width(), roomWidth / placement.scale);
    placement.height = std::min(block.height(), roomHeight / placement.scale);
    return placement;
}

// ---------------------------------------------------------------------------------------------
// Print job

PrintJob::PrintJob(QPrinter &printer, QWidget *parent) : m_printer(printer), m_parent(parent) {}

PrintJob::~PrintJob() {
    if (m_painter && m_painter->isActive()) m_painter->end();
}

QPainter *PrintJob::painter() {
    if (m_beginFailed) return nullptr;
    if (!m_painter) {
        // Positions are measured from the paper's corner, not from inside the setup's margins.
        m_printer.setFullPage(true);
        m_painter = std::make_unique<QPainter>();
        if (!m_painter->begin(&m_printer)) {
            m_beginFailed = true;
            m_painter.reset();
            reportFailure();
            return nullptr;
        }
    }
    return m_painter.get();
}

void PrintJob::nextPage() {
    if (!painter()) return;
    m_printer.newPage();
}

int PrintJob::copiesToDraw() const {
    if (m_printer.supportsMultipleCopies()) return 1;
    return std::max(1, m_printer.copyCount());
}

bool PrintJob::collateCopies() const {
    return m_printer.collateCopies();
}

void PrintJob::reportFailure() {
    // Qt gives no reason when a print cannot begin. For a file the reason is almost always the
    // file itself, and opening it the same way tells which; nothing is left behind.
    QString reason;
    const QString fileName = m_printer.outputFileName();
    if (m_printer.outputFormat() == QPrinter::PdfFormat && !fileName.isEmpty()) {
        reason = QStringLiteral("The file ") + QDir::toNativeSeparators(fileName) +
                 QStringLiteral(" cannot be written");
        QFile file(fileName);
        const bool existed = file.exists();
        if (file.open(QIODevice::WriteOnly | QIODevice::Append)) {
            file.close();
            if (!existed) file.remove();
            reason += u'.';
        } else {
            reason += QStringLiteral(": ") + file.errorString() + u'.';
        }
    } else if (m_printer.outputFormat() == QPrinter::PdfFormat) {
        reason = QStringLiteral("No file was chosen to print to.");
    } else {
        reason = QStringLiteral("The printer ") + m_printer.printerName() +
                 QStringLiteral(" did not accept the print job.");
    }
    QMessageBox::warning(m_parent, QStringLiteral("Print"),
                         QStringLiteral("The print could not be started.\n") + reason);
}

// ---------------------------------------------------------------------------------------------
// Text printer

namespace {

// A text layout of its own, one that no document holds, takes a tab stop distance in the
// screen's pixels and scales it by the font's resolution over the screen's: for a font resolved
// for a printer at 1200 dpi and a 96-dpi screen, twelve and a half times. What it makes of a
// distance is measured, so that a stop given in the printer's pixels lands where it should at
// any screen resolution.
double tabDistanceScale(const QFont &font) {
    constexpr double Probe = 1000;
    QTextLayout layout(QStringLiteral("\t"), font);
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTabStopDistance(Probe);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    layout.endLayout();
    const double reached = line.isValid() ? line.cursorToX(1) : 0;
    return reached > 0 ? reached / Probe : 1;
}

} // namespace

QFont printFont(const QFont &areaFont) {
    QFont font = areaFont;
    if (font.pixelSize() > 0) font.setPointSizeF(font.pixelSize());
    return font;
}

StyledTextPrinter::StyledTextPrinter(const QPlainTextEdit &area, PrintJob &job, int width,
                                     int wholeColumns)
    : m_job(job), m_text(area.document()->clone()), m_width(width), m_wholeColumns(wholeColumns) {
    QPrinter &printer = job.printer();
    m_scaleX = printer.logicalDpiX() / PointsPerInch;
    m_scaleY = printer.logicalDpiY() / PointsPerInch;
    // Resolved for the printer, so that glyph widths are the printer's and not the screen's.
    m_font = QFont(printFont(area.font()), &printer);
    const QFontMetricsF metrics(m_font);
    // Tabs stand eight columns apart, as the results area shows them.
    m_tabStop = 8 * metrics.horizontalAdvance(u' ') / tabDistanceScale(m_font);
    if (wholeColumns > 0)
        m_wholeWidth = metrics.horizontalAdvance(QString(wholeColumns, u'0')) / m_scaleX;
    m_copies = job.copiesToDraw();
    m_collate = job.collateCopies();

    for (QTextBlock block = m_text->lastBlock(); block.isValid(); block = block.previous()) {
        if (!block.text().isEmpty()) {
            m_lastParagraph = block.blockNumber();
            break;
        }
    }
}

StyledTextPrinter::~StyledTextPrinter() = default;

bool StyledTextPrinter::eof() const {
    return m_job.failed() || textDrawn();
}

bool StyledTextPrinter::textDrawn() const {
    if (m_position.paragraph < m_lastParagraph) return false;
    return m_position.paragraph > m_lastParagraph || m_position.line >= m_layout.lineCount();
}

void StyledTextPrinter::place(int x, int y, int height) {
    const double lineHeight = QFontMetricsF(m_font).lineSpacing() / m_scaleY;
    m_block = placeBlock(m_job.printer().pageLayout(), QRectF(x, y, m_width, height), m_wholeWidth,
                         lineHeight);
    m_placed = true;
}

bool StyledTextPrinter::layOutNextParagraph() {
    const QTextBlock block = m_text->findBlockByNumber(m_position.paragraph + 1);
    if (!block.isValid()) return false;
    ++m_position.paragraph;
    m_position.line = 0;

    const QString text = block.text();
    // Lines as short as a report row are laid out in the width they need, never wrapped: where
    // the page's width sets the scale, the column is worked back from that scale and can come
    // out a hair narrower than the row, and a wrap would put the row's last field on a line of
    // its own. A paragraph is laid out so only when every one of its lines (a line break typed
    // into it starts another) is a row. If one is longer, or tabs or wide characters make it
    // wider than a whole row by more than a device pixel (which no rounding reaches), the whole
    // paragraph wraps at the column's width like any longer one, so that none of it runs off
    // the page.
    const bool mayBeRows = m_wholeColumns > 0 &&
                           (text.size() <= m_wholeColumns || text.contains(QChar::LineSeparator));
    layOut(text, !mayBeRows);
    if (mayBeRows && !linesAreRows()) layOut(text, true);
    return true;
}

bool StyledTextPrinter::linesAreRows() const {
    const QString text = m_layout.text();
    const double rowWidth = m_wholeWidth * m_scaleX + 1;
    for (int i = 0; i < m_layout.lineCount(); ++i) {
        const QTextLine line = m_layout.lineAt(i);
        QStringView characters = QStringView(text).sliced(line.textStart(), line.textLength());
        if (characters.endsWith(QChar::LineSeparator)) characters.chop(1);
        if (characters.size() > m_wholeColumns || line.naturalTextWidth() > rowWidth) return false;
    }
    return true;
}

void StyledTextPrinter::layOut(const QString &text, bool wrap) {
    m_layout.clearLayout();
    m_layout.setText(text);
    m_layout.setFont(m_font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(wrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    option.setTabStopDistance(m_tabStop);
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    const double width = m_block.width * m_scaleX;
    double y = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_layout.endLayout();
}

void StyledTextPrinter::seek(Position position) {
    m_position.paragraph = position.paragraph - 1;
    if (position.paragraph < 0 || !layOutNextParagraph()) {
        m_position.paragraph = -1;
        m_layout.clearLayout();
    }
    m_position.line = position.line;
}

void StyledTextPrinter::drawBlock(int x, int y, int height) {
    if (!m_placed) place(x, y, height);
    QPainter *painter = m_job.painter();
    if (!painter) return;

    const Position start = m_position;
    // The text is laid out unscaled in device pixels; the painter scales it onto the paper.
    painter->save();
    painter->translate(m_block.origin.x() * m_scaleX, m_block.origin.y() * m_scaleY);
    painter->scale(m_block.scale, m_block.scale);
    const double limit = m_block.height * m_scaleY;
    double used = 0;
    while (!textDrawn()) {
        if (m_position.line >= m_layout.lineCount()) {
            if (!layOutNextParagraph()) break;
            continue;
        }
        const QTextLine line = m_layout.lineAt(m_position.line);
        // Whole lines only; the first line of a block goes in even when it is taller than the
        // block, or a giant line would hold printing up for ever.
        if (used > 0 && used + line.height() > limit) break;
        line.draw(painter, QPointF(0, used - line.y()));
        used += line.height();
        ++m_position.line;
    }
    painter->restore();

    // Copies the printer does not make: the same page again, or the whole text again once it
    // has all been drawn.
    if (m_copies <= 1) return;
    if (!m_collate) {
        if (++m_copy < m_copies)
            seek(start);
        else
            m_copy = 0;
    } else if (textDrawn() && ++m_copy < m_copies) {
        seek(Position());
    }
}

} // namespace platform

#include "printing.h"

#include <QHash>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPageSize>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextOption>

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
// Print job

PrintJob::PrintJob(QPrinter &printer) : m_printer(printer) {}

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
            return nullptr;
        }
    }
    return m_painter.get();
}

void PrintJob::nextPage() {
    if (!painter()) return;
    m_printer.newPage();
}

// ---------------------------------------------------------------------------------------------
// Text printer

QFont printFont(const QFont &areaFont) {
    QFont font = areaFont;
    if (font.pixelSize() > 0) font.setPointSizeF(font.pixelSize());
    return font;
}

StyledTextPrinter::StyledTextPrinter(const QPlainTextEdit &area, PrintJob &job, int width)
    : m_job(job), m_text(area.document()->clone()) {
    QPrinter &printer = job.printer();
    m_scaleX = printer.logicalDpiX() / PointsPerInch;
    m_scaleY = printer.logicalDpiY() / PointsPerInch;
    m_width = width * m_scaleX;
    // Resolved for the printer, so that glyph widths are the printer's and not the screen's.
    m_font = QFont(printFont(area.font()), &printer);

    for (QTextBlock block = m_text->lastBlock(); block.isValid(); block = block.previous()) {
        if (!block.text().isEmpty()) {
            m_lastParagraph = block.blockNumber();
            break;
        }
    }
}

StyledTextPrinter::~StyledTextPrinter() = default;

bool StyledTextPrinter::eof() const {
    if (m_paragraph < m_lastParagraph) return false;
    return m_paragraph > m_lastParagraph || m_line >= m_layout.lineCount();
}

bool StyledTextPrinter::layOutNextParagraph() {
    const QTextBlock block = m_text->findBlockByNumber(m_paragraph + 1);
    if (!block.isValid()) return false;
    ++m_paragraph;
    m_line = 0;

    m_layout.clearLayout();
    m_layout.setText(block.text());
    m_layout.setFont(m_font);
    QTextOption option(Qt::AlignLeft);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    option.setTabStopDistance(8 * QFontMetricsF(m_font).horizontalAdvance(u' '));
    m_layout.setTextOption(option);
    m_layout.beginLayout();
    double y = 0;
    for (QTextLine line = m_layout.createLine(); line.isValid(); line = m_layout.createLine()) {
        line.setLeadingIncluded(true);
        line.setLineWidth(m_width);
        line.setPosition(QPointF(0, y));
        y += line.height();
    }
    m_layout.endLayout();
    return true;
}

void StyledTextPrinter::drawBlock(int x, int y, int height) {
    QPainter *painter = m_job.painter();
    const double left = x * m_scaleX;
    const double top = y * m_scaleY;
    const double limit = height * m_scaleY;
    double used = 0;
    while (!eof()) {
        if (m_line >= m_layout.lineCount()) {
            if (!layOutNextParagraph()) break;
            continue;
        }
        const QTextLine line = m_layout.lineAt(m_line);
        // Whole lines only; the first line of a block goes in even when it is taller than the
        // block, or a giant line would hold printing up for ever.
        if (used > 0 && used + line.height() > limit) break;
        if (painter) line.draw(painter, QPointF(left, top + used - line.y()));
        used += line.height();
        ++m_line;
    }
}

} // namespace platform

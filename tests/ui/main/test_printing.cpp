// File > Print with the dialogs answered through the platform's seam and the printer writing a
// real PDF file: how many pages a text takes, what an empty area gives, and how the page setup
// confirmed in one print comes back in the next. The printed text is read back with poppler's
// pdftotext: every line once, whole and inside the printable area, on every paper and
// orientation; copies; a print that cannot start. Qt's own dialogs are driven for what they
// offer.

#include "kestrunetest.h"

#include "module1.h"
#include "module1strings.h"
#include "printing.h"
#include "textarea.h"
#include "textwindow.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextDocument>
#include <QTimer>
#include <QXmlStreamReader>

#include <functional>

namespace {

// Answers the dialogs as a user would, notes what the page-setup dialog was shown with, and
// points a confirmed print at a PDF file.
class ScriptedDialogs final : public platform::PrintDialogs {
public:
    bool pageSetup(QPrinter &printer, QWidget *parent) override {
        ++pageSetupShown;
        shownLayout = printer.pageLayout();
        shownParent = parent;
        if (userChoice) userChoice(printer);
        return confirmPageSetup;
    }

    bool print(QPrinter &printer, QWidget *) override {
        ++printShown;
        if (!confirmPrint) return false;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputPath.isEmpty() ? pdfPath : outputPath);
        if (printChoice) printChoice(printer);
        printedLayout = printer.pageLayout();
        return true;
    }

    void reset() {
        confirmPageSetup = true;
        confirmPrint = true;
        userChoice = nullptr;
        printChoice = nullptr;
        outputPath.clear();
        pageSetupShown = 0;
        printShown = 0;
        shownLayout = QPageLayout();
        printedLayout = QPageLayout();
        shownParent = nullptr;
    }

    QString pdfPath;
    QString outputPath; // in place of pdfPath, for one print
    bool confirmPageSetup = true;
    bool confirmPrint = true;
    std::function<void(QPrinter &)> userChoice;  // in the page-setup dialog
    std::function<void(QPrinter &)> printChoice; // in the print dialog
    int pageSetupShown = 0;
    int printShown = 0;
    QPageLayout shownLayout;
    QPageLayout printedLayout; // the page setup the print went out with
    QWidget *shownParent = nullptr;
};

// Answers whatever modal window comes up while a print runs, as a user would: the handler gets
// each one once and closes it.
class ModalAnswerer : public QObject {
public:
    explicit ModalAnswerer(std::function<void(QWidget *)> handler) : m_handler(std::move(handler)) {
        m_timer.setInterval(10);
        connect(&m_timer, &QTimer::timeout, this, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            if (!modal || modal == m_last) return;
            m_last = modal;
            m_handler(modal);
        });
        m_timer.start();
    }

private:
    std::function<void(QWidget *)> m_handler;
    QTimer m_timer;
    QPointer<QWidget> m_last;
};

// One word of a PDF as pdftotext -bbox gives it, in points from the page's top-left corner.
struct PdfWord {
    QString text;
    QRectF box;
};

// One page of a PDF: its size, the text lines pdftotext -layout finds on it (blank ones left
// out, runs of spaces made one) and its words with their boxes.
struct PdfPage {
    QSizeF size;
    QStringList lines;
    QList<PdfWord> words;
};

// Runs poppler's pdftotext; an empty result and a reason when it cannot be run.
QByteArray runPdftotext(const QStringList &arguments, QString *error) {
    const QString program = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (program.isEmpty()) {
        *error = QStringLiteral("pdftotext is missing: install poppler-utils (scripts/setup does)");
        return {};
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        *error =
            QStringLiteral("pdftotext %1 failed: %2")
                .arg(arguments.join(u' '), QString::fromLocal8Bit(process.readAllStandardError()));
        return {};
    }
    return process.readAllStandardOutput();
}

// The pages of a PDF file as pdftotext reads them; empty with a reason on failure.
QList<PdfPage> readPdf(const QString &path, QString *error) {
    const QByteArray boxes =
        runPdftotext({QStringLiteral("-bbox"), path, QStringLiteral("-")}, error);
    if (boxes.isEmpty()) return {};
    QList<PdfPage> pages;
    QXmlStreamReader xml(boxes);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement) continue;
        const QXmlStreamAttributes attributes = xml.attributes();
        const auto number = [&](const char *name) {
            return attributes.value(QLatin1String(name)).toDouble();
        };
        if (xml.name() == QLatin1String("page")) {
            pages.append(PdfPage{QSizeF(number("width"), number("height")), {}, {}});
        } else if (xml.name() == QLatin1String("word") && !pages.isEmpty()) {
            const QRectF box(QPointF(number("xMin"), number("yMin")),
                             QPointF(number("xMax"), number("yMax")));
            pages.last().words.append(PdfWord{xml.readElementText(), box});
        }
    }
    if (xml.hasError()) {
        *error = QStringLiteral("pdftotext -bbox gave no readable page list: ") + xml.errorString();
        return {};
    }

    const QByteArray layout =
        runPdftotext({QStringLiteral("-layout"), path, QStringLiteral("-")}, error);
    const QStringList pageTexts = QString::fromUtf8(layout).split(u'\f');
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const QString text = i < pageTexts.size() ? pageTexts[i] : QString();
        for (const QString &line : text.split(u'\n')) {
            if (!line.trimmed().isEmpty()) pages[i].lines.append(line.simplified());
        }
    }
    return pages;
}

// The lines of a text that hold something, with runs of spaces made one, as pdftotext gives
// them back.
QStringList printedLines(const QString &text) {
    QStringList lines;
    static const QRegularExpression lineEnd(QStringLiteral("[\r\n]"));
    for (const QString &line : text.split(lineEnd)) {
        if (!line.trimmed().isEmpty()) lines.append(line.simplified());
    }
    return lines;
}

QStringList linesOf(const QList<PdfPage> &pages) {
    QStringList lines;
    for (const PdfPage &page : pages)
        lines += page.lines;
    return lines;
}

QList<int> lineCounts(const QList<PdfPage> &pages) {
    QList<int> counts;
    for (const PdfPage &page : pages)
        counts.append(int(page.lines.size()));
    return counts;
}

// The first word of the pages with the given text.
const PdfWord *findWord(const QList<PdfPage> &pages, const QString &text) {
    for (const PdfPage &page : pages) {
        for (const PdfWord &word : page.words) {
            if (word.text == text) return &word;
        }
    }
    return nullptr;
}

// What a text reads as, word after word, whatever its line breaks.
QStringList wordsOf(const QStringList &lines) {
    return lines.join(u' ').split(u' ', Qt::SkipEmptyParts);
}

// Pages of a PDF file: its page objects, not the page tree's "/Pages" node.
int pdfPageCount(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) return -1;
    const QString bytes = QString::fromLatin1(file.readAll());
    static const QRegularExpression pageObject(QStringLiteral("/Type\\s*/Page(?![A-Za-z])"));
    return int(bytes.count(pageObject));
}

QString numberedLines(int count) {
    QString text;
    for (int i = 1; i <= count; ++i)
        text += QStringLiteral("line %1\n").arg(i);
    return text;
}

// The layout of a printer nobody has touched: what the first print of a run starts from.
QPageLayout defaultLayout() {
    QPrinter printer(QPrinter::HighResolution);
    return printer.pageLayout();
}

} // namespace

class TestPrinting : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void printsOneBlockPerPage_data();
    void printsOneBlockPerPage();
    void emptyAreaPrintsNothing_data();
    void emptyAreaPrintsNothing();
    void printCommandOfTheFileMenuPrints();
    void cancelledPageSetupKeepsNothing();
    void confirmedSetupIsRestoredAfterPrintIsCancelled_data();
    void confirmedSetupIsRestoredAfterPrintIsCancelled();
    void unreadableSettingsFallBackToDefaults_data();
    void unreadableSettingsFallBackToDefaults();
    void qtPageSetupDialogOpensOverMainWindow();
    void printsEveryLineOnceInsideThePage_data();
    void printsEveryLineOnceInsideThePage();
    void longLinesWrapAndRowsStayWhole_data();
    void longLinesWrapAndRowsStayWhole();
    void paragraphWithALineBreakPrintsWhole_data();
    void paragraphWithALineBreakPrintsWhole();
    void tabsStandEightColumnsApart_data();
    void tabsStandEightColumnsApart();
    void drawsTheCopiesThePrinterDoesNotMake_data();
    void drawsTheCopiesThePrinterDoesNotMake();
    void qtPrintDialogOffersNoPageRange();
    void printThatCannotStartIsReported_data();
    void printThatCannotStartIsReported();
    void emptyAreaSaysNothingWhenTheFileCannotBeWritten();

private:
    platform::TextArea *area() const { return TextWindow::instance()->textfield2(); }
    // The results area as the user leaves it after typing a mass and pressing Run.
    void runMass(const QString &mass);
    // The results area with the keyboard's focus, in the active main window.
    bool focusArea() const;
    // Pastes text into the results area with Ctrl+V: the area takes no tab from the keyboard.
    void pasteIntoArea(const QString &text) const;
    // Checks that every word lies inside the page setup's printable area, on pages of its paper.
    void verifyInsidePrintableArea(const QList<PdfPage> &pages, const QPageLayout &layout);

    QTemporaryDir m_folder;
    ScriptedDialogs m_dialogs;
    int m_linesPerBlock = 0;
};

void TestPrinting::initTestCase() {
    QVERIFY(m_folder.isValid());
    qputenv("HOME", m_folder.path().toUtf8());
    m_dialogs.pdfPath = m_folder.filePath(QStringLiteral("print.pdf"));
    platform::setPrintDialogs(&m_dialogs);

    // Lines of the area's font that fit a block 720 points high on a high-resolution page.
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    const QFont font(platform::printFont(area()->font()), &printer);
    const double blockHeight = 720.0 * printer.logicalDpiY() / 72.0;
    m_linesPerBlock = int(blockHeight / QFontMetricsF(font).lineSpacing());
    QVERIFY2(m_linesPerBlock > 20 && m_linesPerBlock < 60,
             qPrintable(QString::number(m_linesPerBlock)));
}

void TestPrinting::init() {
    Module1::psettings.clear();
    m_dialogs.reset();
    QFile::remove(m_dialogs.pdfPath);
    area()->setText(QString());
}

void TestPrinting::cleanup() {
    Module1::psettings.clear();
    area()->setText(QString());
}

void TestPrinting::printsOneBlockPerPage_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("pages");

    const int lines = m_linesPerBlock;
    QTest::newRow("one short line") << QStringLiteral("Kestrune") << 1;
    QTest::newRow("exactly one block") << numberedLines(lines) << 1;
    QTest::newRow("one line past a block") << numberedLines(lines + 1) << 2;
    QTest::newRow("exactly three blocks") << numberedLines(3 * lines) << 3;
    QTest::newRow("three blocks and a line") << numberedLines(3 * lines + 1) << 4;
    QTest::newRow("line ends of both kinds")
        << numberedLines(lines).replace(u'\n', u'\r') + u'x' << 2;
    QTest::newRow("blank lines inside count")
        << QStringLiteral("top") + QString(lines, u'\n') + QStringLiteral("bottom") << 2;
    QTest::newRow("trailing line ends add no page")
        << numberedLines(lines) + QString(10, u'\r') << 1;
    // A line too long for the column wraps onto the lines below it.
    QTest::newRow("a wrapped line") << numberedLines(lines - 1) + QString(100, u'w') << 2;
}

void TestPrinting::printsOneBlockPerPage() {
    QFETCH(QString, text);
    QFETCH(int, pages);

    area()->setText(text);
    Module1::printer();

    QCOMPARE(m_dialogs.pageSetupShown, 1);
    QCOMPARE(m_dialogs.printShown, 1);
    QCOMPARE(pdfPageCount(m_dialogs.pdfPath), pages);
}

void TestPrinting::emptyAreaPrintsNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty area") << QString();
    QTest::newRow("only line ends") << QStringLiteral("\r\n\r");
}

void TestPrinting::emptyAreaPrintsNothing() {
    QFETCH(QString, text);

    area()->setText(text);
    Module1::printer();

    // Both dialogs were answered, but with no block to draw no print job is started at all.
    QCOMPARE(m_dialogs.printShown, 1);
    QVERIFY(!Module1::psettings.isEmpty());
    QVERIFY(!QFile::exists(m_dialogs.pdfPath));
}

void TestPrinting::printCommandOfTheFileMenuPrints() {
    TextWindow *window = TextWindow::instance();
    window->textfield1()->setText(QStringLiteral("58"));
    window->Pushbutton1()->click();
    QVERIFY(area()->text().contains(QStringLiteral("   ----------- -- -- -- --")));

    window->FilePrint()->trigger();

    QCOMPARE(m_dialogs.shownParent, window);
    QCOMPARE(pdfPageCount(m_dialogs.pdfPath), 1);
}

void TestPrinting::cancelledPageSetupKeepsNothing() {
    area()->setText(QStringLiteral("Kestrune"));
    m_dialogs.confirmPageSetup = false;
    m_dialogs.userChoice = [](QPrinter &printer) {
        printer.setPageOrientation(QPageLayout::Landscape);
    };

    Module1::printer();

    QCOMPARE(m_dialogs.pageSetupShown, 1);
    QCOMPARE(m_dialogs.printShown, 0);
    QVERIFY(Module1::psettings.isEmpty());
    QVERIFY(!QFile::exists(m_dialogs.pdfPath));

    // The landscape choice was cancelled: the next print starts from the defaults again.
    m_dialogs.reset();
    Module1::printer();
    QCOMPARE(m_dialogs.shownLayout, defaultLayout());
    QCOMPARE(pdfPageCount(m_dialogs.pdfPath), 1);
}

void TestPrinting::confirmedSetupIsRestoredAfterPrintIsCancelled_data() {
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<QMarginsF>("margins");

    QTest::newRow("landscape") << QPageSize::Letter << QPageLayout::Landscape
                               << QMarginsF(36, 36, 36, 36);
    QTest::newRow("A5 paper") << QPageSize::A5 << QPageLayout::Portrait
                              << QMarginsF(20, 20, 20, 20);
    QTest::newRow("legal, landscape, uneven margins")
        << QPageSize::Legal << QPageLayout::Landscape << QMarginsF(10, 20, 30, 40);
}

void TestPrinting::confirmedSetupIsRestoredAfterPrintIsCancelled() {
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(QMarginsF, margins);

    area()->setText(QStringLiteral("Kestrune"));
    m_dialogs.confirmPrint = false;
    m_dialogs.userChoice = [&](QPrinter &printer) {
        printer.setPageSize(QPageSize(paper));
        printer.setPageOrientation(orientation);
        printer.setPageMargins(margins, QPageLayout::Point);
    };

    Module1::printer();

    QCOMPARE(m_dialogs.printShown, 1);
    QVERIFY(!QFile::exists(m_dialogs.pdfPath));
    QVERIFY(!Module1::psettings.isEmpty());

    m_dialogs.reset();
    Module1::printer();

    const QPageLayout shown = m_dialogs.shownLayout;
    QCOMPARE(shown.pageSize().id(), paper);
    QCOMPARE(shown.orientation(), orientation);
    QCOMPARE(shown.margins(QPageLayout::Point), margins);
    QCOMPARE(pdfPageCount(m_dialogs.pdfPath), 1);
}

void TestPrinting::unreadableSettingsFallBackToDefaults_data() {
    QTest::addColumn<QString>("settings");
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");

    const QPageLayout defaults = defaultLayout();
    const QPageSize::PageSizeId defaultPaper = defaults.pageSize().id();
    QTest::newRow("not settings at all") << QStringLiteral("\x01\x02 garbled ===\n=\nsize=x\n")
                                         << defaultPaper << defaults.orientation();
    QTest::newRow("unknown paper and orientation")
        << QStringLiteral("paper=Napkin\nsize=-5x7\norientation=sideways\nmargins=1,2,nan\n")
        << defaultPaper << defaults.orientation();
    QTest::newRow("a printer that is not there")
        << QStringLiteral("printer=No Such Printer\norientation=landscape\n") << defaultPaper
        << QPageLayout::Landscape;
    QTest::newRow("custom size only")
        << QStringLiteral("paper=\nsize=420x595\n") << QPageSize::A5 << defaults.orientation();
}

void TestPrinting::unreadableSettingsFallBackToDefaults() {
    QFETCH(QString, settings);
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);

    area()->setText(QStringLiteral("Kestrune"));
    Module1::psettings = settings;

    Module1::printer();

    QCOMPARE(m_dialogs.shownLayout.pageSize().id(), paper);
    QCOMPARE(m_dialogs.shownLayout.orientation(), orientation);
    QCOMPARE(pdfPageCount(m_dialogs.pdfPath), 1);
    // What is stored now is the setup that was confirmed, in the program's own form.
    QVERIFY(Module1::psettings.contains(QStringLiteral("orientation=")));
}

void TestPrinting::qtPageSetupDialogOpensOverMainWindow() {
    platform::setPrintDialogs(nullptr);
    area()->setText(QStringLiteral("Kestrune"));
    QWidget *dialogParent = nullptr;
    bool wasPageSetup = false;
    // Looks for the dialog until it is up, then cancels it as the user would.
    QTimer answer;
    answer.setInterval(10);
    connect(&answer, &QTimer::timeout, this, [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog) return;
        answer.stop();
        wasPageSetup = qobject_cast<QPageSetupDialog *>(dialog) != nullptr;
        dialogParent = dialog->parentWidget();
        dialog->reject();
    });
    answer.start();

    Module1::printer();
    platform::setPrintDialogs(&m_dialogs);

    QVERIFY(wasPageSetup);
    QCOMPARE(dialogParent, TextWindow::instance());
    QVERIFY(Module1::psettings.isEmpty());
}

void TestPrinting::runMass(const QString &mass) {
    TextWindow *window = TextWindow::instance();
    window->PushButton2()->click();
    window->textfield1()->setText(mass);
    window->Pushbutton1()->click();
}

bool TestPrinting::focusArea() const {
    TextWindow *window = TextWindow::instance();
    window->activateWindow();
    if (!QTest::qWaitForWindowActive(window)) return false;
    area()->setFocus(Qt::MouseFocusReason);
    return QTest::qWaitFor([this] { return QApplication::focusWidget() == area(); });
}

void TestPrinting::pasteIntoArea(const QString &text) const {
    QGuiApplication::clipboard()->setText(text);
    QTest::keyClick(area(), Qt::Key_V, Qt::ControlModifier);
}

void TestPrinting::verifyInsidePrintableArea(const QList<PdfPage> &pages,
                                             const QPageLayout &layout) {
    const QRectF paper = layout.fullRect(QPageLayout::Point);
    const QRectF printable = paper.marginsRemoved(layout.margins(QPageLayout::Point));
    // pdftotext measures a word by the widths in the file's font table, which run about a hundredth
    // of a point per character wider than the advances Qt draws with.
    const QRectF allowed = printable.adjusted(-0.25, -0.25, 0.25, 0.25);
    for (qsizetype i = 0; i < pages.size(); ++i) {
        const PdfPage &page = pages[i];
        QVERIFY2(qAbs(page.size.width() - paper.width()) < 0.5 &&
                     qAbs(page.size.height() - paper.height()) < 0.5,
                 qPrintable(QStringLiteral("page %1 is %2 x %3")
                                .arg(i + 1)
                                .arg(page.size.width())
                                .arg(page.size.height())));
        for (const PdfWord &word : page.words) {
            QVERIFY2(allowed.contains(word.box),
                     qPrintable(QStringLiteral("page %1: \"%2\" at %3,%4-%5,%6 is outside "
                                               "%7,%8-%9,%10")
                                    .arg(i + 1)
                                    .arg(word.text)
                                    .arg(word.box.left())
                                    .arg(word.box.top())
                                    .arg(word.box.right())
                                    .arg(word.box.bottom())
                                    .arg(printable.left())
                                    .arg(printable.top())
                                    .arg(printable.right())
                                    .arg(printable.bottom())));
        }
    }
}

namespace {
// In a margins column: leave the printer's own margins as they are.
const QMarginsF PrinterMargins(-1, -1, -1, -1);
constexpr double Millimetre = 72.0 / 25.4;
// The width of one character of the results area's font printed at its own size (Courier at
// 16 points is 0.6 em wide).
constexpr double CharacterWidth = 9.6;
} // namespace

void TestPrinting::printsEveryLineOnceInsideThePage_data() {
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");
    QTest::addColumn<QMarginsF>("margins");
    QTest::addColumn<QList<int>>("linesPerPage"); // empty: as many as fit

    const auto portrait = QPageLayout::Portrait;
    // The 75 lines of mass 150 on the letter-size block: 35 lines a page.
    const QList<int> asOnLetter{35, 35, 5};
    // Every paper Qt knows, both ways round, with the printer's own margins and with wider ones.
    // Where the page is narrower than a report row, the scale is worked out from the width left,
    // and the rows must still come out whole at whatever width that gives.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto paper = QPageSize::PageSizeId(id);
        if (paper == QPageSize::Custom) continue;
        const QSizeF size = QPageSize(paper).size(QPageSize::Point);
        // An inch all round, or a quarter of the shorter side on the smallest papers.
        const double wide = qMin(72.0, qMin(size.width(), size.height()) / 4);
        for (const auto orientation : {portrait, QPageLayout::Landscape}) {
            const bool letterBlock =
                orientation == portrait &&
                (paper == QPageSize::Letter || paper == QPageSize::A4 || paper == QPageSize::Legal);
            const QString name =
                QPageSize::name(paper) + (orientation == portrait ? QStringLiteral(", portrait")
                                                                  : QStringLiteral(", landscape"));
            QTest::newRow(qPrintable(name)) << paper << orientation << PrinterMargins
                                            << (letterBlock ? asOnLetter : QList<int>());
            QTest::newRow(qPrintable(name + QStringLiteral(", wider margins")))
                << paper << orientation << QMarginsF(wide, wide, wide, wide) << QList<int>();
        }
    }
    const double margin25 = 25 * Millimetre;
    QTest::newRow("A4 portrait, 25 mm margins")
        << QPageSize::A4 << portrait << QMarginsF(margin25, margin25, margin25, margin25)
        << QList<int>();
    // Margins within half an inch leave the block where it always was.
    QTest::newRow("Letter portrait, 20 pt margins")
        << QPageSize::Letter << portrait << QMarginsF(20, 20, 20, 20) << asOnLetter;
    // Left to right 72 + 432 + 108: the rows just fit, unscaled.
    QTest::newRow("Letter portrait, uneven margins")
        << QPageSize::Letter << portrait << QMarginsF(72, 54, 108, 90) << QList<int>();
}

void TestPrinting::printsEveryLineOnceInsideThePage() {
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);
    QFETCH(QMarginsF, margins);
    QFETCH(QList<int>, linesPerPage);

    runMass(QStringLiteral("150"));
    const QStringList expected = printedLines(area()->text());
    QCOMPARE(expected.size(), 75);
    bool marginsTaken = true;
    m_dialogs.userChoice = [&](QPrinter &printer) {
        printer.setPageSize(QPageSize(paper));
        printer.setPageOrientation(orientation);
        if (margins != PrinterMargins)
            marginsTaken = printer.setPageMargins(margins, QPageLayout::Point);
    };

    Module1::printer();
    QVERIFY(marginsTaken);

    QString error;
    const QList<PdfPage> pages = readPdf(m_dialogs.pdfPath, &error);
    QVERIFY2(!pages.isEmpty(), qPrintable(error));
    // Every line once, whole and in order: a row cut at the paper's edge, wrapped or lost
    // would not read the same.
    QCOMPARE(linesOf(pages), expected);
    if (!linesPerPage.isEmpty()) QCOMPARE(lineCounts(pages), linesPerPage);
    verifyInsidePrintableArea(pages, m_dialogs.printedLayout);

    const PdfWord *dashes = findWord(pages, QStringLiteral("-----------"));
    QVERIFY(dashes);
    const double characterWidth = dashes->box.width() / 11;
    const QPageLayout &layout = m_dialogs.printedLayout;
    const QRectF printable =
        layout.fullRect(QPageLayout::Point).marginsRemoved(layout.margins(QPageLayout::Point));
    if (characterWidth < CharacterWidth - 0.05) {
        // Drawn smaller only as far as needed: the rows reach the printable area's right edge.
        double right = 0;
        for (const PdfPage &page : pages) {
            for (const PdfWord &word : page.words)
                right = qMax(right, word.box.right());
        }
        QVERIFY2(right > printable.right() - 1, qPrintable(QString::number(right)));
    } else {
        QVERIFY2(qAbs(characterWidth - CharacterWidth) < 0.05,
                 qPrintable(QString::number(characterWidth)));
    }
    // The column starts half an inch in, or at a wider left margin; the dash line has three
    // spaces in front.
    const double left = qMax(36.0, printable.left());
    QVERIFY2(qAbs(dashes->box.left() - (left + 3 * characterWidth)) < 0.05,
             qPrintable(QString::number(dashes->box.left())));
    const double top = qMax(36.0, printable.top());
    const PdfWord &first = pages.first().words.first();
    QVERIFY2(first.box.top() >= top - 0.05 && first.box.top() < top + characterWidth,
             qPrintable(QString::number(first.box.top())));
}

void TestPrinting::longLinesWrapAndRowsStayWhole_data() {
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QPageLayout::Orientation>("orientation");

    QTest::newRow("Letter portrait") << QPageSize::Letter << QPageLayout::Portrait;
    QTest::newRow("Letter landscape") << QPageSize::Letter << QPageLayout::Landscape;
    QTest::newRow("A5 portrait") << QPageSize::A5 << QPageLayout::Portrait;
    QTest::newRow("A6 landscape") << QPageSize::A6 << QPageLayout::Landscape;
}

void TestPrinting::longLinesWrapAndRowsStayWhole() {
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QPageLayout::Orientation, orientation);

    // A session as it goes: the start text, the help text and a run. And a line as short as a
    // report row that its tabs make wider than the column: it wraps like a long line.
    area()->setText(QString());
    Module1::about0();
    Module1::about();
    Module1::Print(QStringLiteral("\ttabs\tmake\tthis\tshort\tline\tlonger\tthan\ta\trow"));
    TextWindow *window = TextWindow::instance();
    window->textfield1()->setText(QStringLiteral("58"));
    window->Pushbutton1()->click();
    const QStringList expected = printedLines(area()->text());
    m_dialogs.userChoice = [&](QPrinter &printer) {
        printer.setPageSize(QPageSize(paper));
        printer.setPageOrientation(orientation);
    };

    Module1::printer();

    QString error;
    const QList<PdfPage> pages = readPdf(m_dialogs.pdfPath, &error);
    QVERIFY2(!pages.isEmpty(), qPrintable(error));
    const QStringList printed = linesOf(pages);
    // The prose wraps, so it is compared word by word; every report line is a line of its own.
    QCOMPARE(wordsOf(printed), wordsOf(expected));
    // The report: its header line and everything after it.
    const QStringList reportLines =
        expected.mid(expected.indexOf(QRegularExpression(QStringLiteral("MASS .*"))));
    QCOMPARE(reportLines.size(), 13);
    QCOMPARE(printed.mid(printed.size() - reportLines.size()), reportLines);
    verifyInsidePrintableArea(pages, m_dialogs.printedLayout);
}

void TestPrinting::paragraphWithALineBreakPrintsWhole_data() {
    QTest::addColumn<QPageSize::PageSizeId>("paper");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("laterLine");
    QTest::addColumn<bool>("rows"); // both lines are report rows, to be printed whole

    // Short paragraphs whose first line is short but whose later line is wider than a report
    // row: six tabs take "y" 48 columns on, and 30 wide characters take 60 columns.
    const QString tabs = QStringLiteral("x\t\t\t\t\t\ty");
    const QString wide = QStringLiteral("質量分析計算結果表示").repeated(3);
    // Two report rows of mass 150 joined by a line break.
    const QString row = QStringLiteral("   2) 150.0851  0  8  9  1   3.46   0.26  1.5");
    const QString nextRow = QStringLiteral("   3) 150.0613  0  6  8  2   3.10   0.45  2.0");
    for (const auto paper : {QPageSize::Prc32K, QPageSize::Letter}) {
        const QString name = QPageSize::name(paper);
        QTest::newRow(qPrintable(name + QStringLiteral(", tabs")))
            << paper << QStringLiteral("ab") << tabs << false;
        QTest::newRow(qPrintable(name + QStringLiteral(", wide characters")))
            << paper << QStringLiteral("cd") << wide << false;
        QTest::newRow(qPrintable(name + QStringLiteral(", two report rows")))
            << paper << row << nextRow << true;
    }
}

// A line break typed with Shift+Return makes one paragraph of several lines. Every character of
// it is printed, inside the printable area, whichever of its lines is wider than a row; lines
// that are all report rows stay whole.
void TestPrinting::paragraphWithALineBreakPrintsWhole() {
    QFETCH(QPageSize::PageSizeId, paper);
    QFETCH(QString, firstLine);
    QFETCH(QString, laterLine);
    QFETCH(bool, rows);

    QVERIFY(focusArea());
    QTest::keyClicks(area(), firstLine);
    QTest::keyClick(area(), Qt::Key_Return, Qt::ShiftModifier);
    pasteIntoArea(laterLine);
    QCOMPARE(area()->document()->blockCount(), 1);
    QCOMPARE(area()->document()->firstBlock().text(),
             firstLine + QChar(QChar::LineSeparator) + laterLine);
    m_dialogs.userChoice = [&](QPrinter &printer) {
        printer.setPageSize(QPageSize(paper));
        printer.setPageOrientation(QPageLayout::Portrait);
    };

    Module1::printer();

    QString error;
    const QList<PdfPage> pages = readPdf(m_dialogs.pdfPath, &error);
    QVERIFY2(!pages.isEmpty(), qPrintable(error));
    const auto withoutSpace = [](QString text) {
        static const QRegularExpression space(QStringLiteral("\\s+"));
        return text.remove(space);
    };
    QCOMPARE(withoutSpace(linesOf(pages).join(QString())), withoutSpace(firstLine + laterLine));
    verifyInsidePrintableArea(pages, m_dialogs.printedLayout);
    if (rows) QCOMPARE(linesOf(pages), printedLines(firstLine + u'\n' + laterLine));
}

void TestPrinting::tabsStandEightColumnsApart_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("words");
    QTest::addColumn<QList<int>>("columns"); // where each word starts

    QTest::newRow("one tab") << QStringLiteral("a\tb") << QStringList{"a", "b"} << QList<int>{0, 8};
    QTest::newRow("a tab right at a stop")
        << QStringLiteral("abcdefgh\ti") << QStringList{"abcdefgh", "i"} << QList<int>{0, 16};
    QTest::newRow("leading tabs") << QStringLiteral("\t\tx") << QStringList{"x"} << QList<int>{16};
    QTest::newRow("fields of a spreadsheet row")
        << QStringLiteral("a\tb\tc\td\te\tf") << QStringList{"a", "b", "c", "d", "e", "f"}
        << QList<int>{0, 8, 16, 24, 32, 40};
}

// Pasted text with tabs prints with its fields where the results area shows them: a tab moves
// on to the next stop of every eight character columns, on one line.
void TestPrinting::tabsStandEightColumnsApart() {
    QFETCH(QString, text);
    QFETCH(QStringList, words);
    QFETCH(QList<int>, columns);

    QVERIFY(focusArea());
    pasteIntoArea(text);
    QCOMPARE(area()->text(), text);
    m_dialogs.userChoice = [](QPrinter &printer) {
        printer.setPageSize(QPageSize(QPageSize::Letter));
        printer.setPageOrientation(QPageLayout::Portrait);
    };

    Module1::printer();

    QString error;
    const QList<PdfPage> pages = readPdf(m_dialogs.pdfPath, &error);
    QVERIFY2(!pages.isEmpty(), qPrintable(error));
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages.first().lines.size(), 1);
    const QFontMetricsF areaMetrics(area()->font());
    const double areaCharacterWidth = areaMetrics.horizontalAdvance(u' ');
    const auto shownColumn = [&](int position) {
        QTextCursor cursor(area()->document());
        cursor.setPosition(position);
        return (area()->cursorRect(cursor).left() -
                area()->cursorRect(QTextCursor(area()->document())).left()) /
               areaCharacterWidth;
    };
    // On Letter the column starts half an inch in, at full size.
    int from = 0;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const PdfWord *word = findWord(pages, words[i]);
        QVERIFY2(word, qPrintable(words[i]));
        const double printed = (word->box.left() - 36) / CharacterWidth;
        QVERIFY2(qAbs(printed - columns[i]) < 0.05,
                 qPrintable(words[i] + QStringLiteral(" at column ") + QString::number(printed)));
        from = int(text.indexOf(words[i], from));
        const double shown = shownColumn(from);
        QVERIFY2(
            qAbs(printed - shown) < 0.5,
            qPrintable(words[i] + QStringLiteral(" shown at column ") + QString::number(shown)));
    }
}

void TestPrinting::drawsTheCopiesThePrinterDoesNotMake_data() {
    QTest::addColumn<int>("copies");
    QTest::addColumn<bool>("collate");
    QTest::addColumn<int>("blocks");
    QTest::addColumn<QList<int>>("pageOrder"); // which block each page holds, from 1

    QTest::newRow("one copy") << 1 << true << 2 << QList<int>{1, 2};
    QTest::newRow("three copies, collated") << 3 << true << 2 << QList<int>{1, 2, 1, 2, 1, 2};
    QTest::newRow("three copies, page by page") << 3 << false << 2 << QList<int>{1, 1, 1, 2, 2, 2};
    QTest::newRow("two copies of one page, page by page") << 2 << false << 1 << QList<int>{1, 1};
    QTest::newRow("two copies of three pages, collated")
        << 2 << true << 3 << QList<int>{1, 2, 3, 1, 2, 3};
}

void TestPrinting::drawsTheCopiesThePrinterDoesNotMake() {
    QFETCH(int, copies);
    QFETCH(bool, collate);
    QFETCH(int, blocks);
    QFETCH(QList<int>, pageOrder);

    area()->setText(numberedLines(blocks * m_linesPerBlock));
    bool printerMakesCopies = true;
    m_dialogs.printChoice = [&](QPrinter &printer) {
        printer.setCopyCount(copies);
        printer.setCollateCopies(collate);
        printerMakesCopies = printer.supportsMultipleCopies();
    };

    Module1::printer();

    // Qt makes no copies of a PDF file by itself.
    QVERIFY(!printerMakesCopies);
    QString error;
    const QList<PdfPage> pages = readPdf(m_dialogs.pdfPath, &error);
    QVERIFY2(!pages.isEmpty(), qPrintable(error));
    QList<int> order;
    for (const PdfPage &page : pages) {
        QCOMPARE(page.lines.size(), m_linesPerBlock);
        const int firstLine = page.lines.first().mid(5).toInt();
        order.append((firstLine - 1) / m_linesPerBlock + 1);
        // Whole blocks only: a page is the lines of one block, in order.
        QCOMPARE(page.lines, printedLines(numberedLines(order.last() * m_linesPerBlock))
                                 .mid((order.last() - 1) * m_linesPerBlock));
    }
    QCOMPARE(order, pageOrder);
}

void TestPrinting::qtPrintDialogOffersNoPageRange() {
    platform::setPrintDialogs(nullptr);
    area()->setText(numberedLines(3));
    const QString pdf = m_folder.filePath(QStringLiteral("from-dialog.pdf"));
    QFile::remove(pdf);

    // What the print dialog offered, noted before it is answered; its widgets are Qt's own,
    // found by the names Qt gives them.
    QStringList offered;
    bool allPagesChosen = false;
    bool copiesFound = false;
    QStringList others;
    ModalAnswerer answer([&](QWidget *modal) {
        if (auto *setup = qobject_cast<QPageSetupDialog *>(modal)) {
            setup->accept();
            return;
        }
        auto *dialog = qobject_cast<QPrintDialog *>(modal);
        if (!dialog) {
            others.append(modal->metaObject()->className());
            modal->close();
            return;
        }
        const auto noteOffered = [&] {
            for (const char *name :
                 {"printRange", "from", "to", "pagesRadioButton", "pagesLineEdit", "printSelection",
                  "printCurrentPage", "pageSetCombo", "reverse"}) {
                auto *control = dialog->findChild<QWidget *>(QLatin1String(name));
                if (!control || control->isEnabled()) offered.append(QLatin1String(name));
            }
        };
        noteOffered();
        auto *all = dialog->findChild<QRadioButton *>(QStringLiteral("printAll"));
        allPagesChosen = all && all->isChecked();
        auto *printers = dialog->findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = dialog->findChild<QLineEdit *>(QStringLiteral("filename"));
        auto *copies = dialog->findChild<QSpinBox *>(QStringLiteral("copies"));
        auto *collate = dialog->findChild<QCheckBox *>(QStringLiteral("collate"));
        auto *buttons = dialog->findChild<QDialogButtonBox *>();
        copiesFound = printers && file && copies && copies->isEnabled() && collate && buttons;
        if (!copiesFound) {
            dialog->reject();
            return;
        }
        // The last printer is the PDF file, never a real queue of this machine.
        printers->setCurrentIndex(printers->count() - 1);
        // Choosing a printer must not bring back what the program does not honour.
        noteOffered();
        file->setText(pdf);
        copies->setValue(2);
        collate->setChecked(true);
        buttons->button(QDialogButtonBox::Ok)->click();
    });

    Module1::printer();
    platform::setPrintDialogs(&m_dialogs);

    QVERIFY2(others.isEmpty(), qPrintable(others.join(u' ')));
    QVERIFY2(offered.isEmpty(), qPrintable(offered.join(u' ')));
    QVERIFY(allPagesChosen);
    QVERIFY(copiesFound);
    QString error;
    const QList<PdfPage> pages = readPdf(pdf, &error);
    QVERIFY2(!pages.isEmpty(), qPrintable(error));
    // Both copies, each the whole text.
    QCOMPARE(lineCounts(pages), (QList<int>{3, 3}));
    QCOMPARE(pages[1].lines, pages[0].lines);
}

void TestPrinting::printThatCannotStartIsReported_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("reason");

    const QString folder = m_folder.filePath(QStringLiteral("cannot"));
    QDir().mkpath(folder);
    QTest::newRow("folder missing") << folder + QStringLiteral("/missing/print.pdf")
                                    << QStringLiteral("No such file or directory");
    QFile plain(folder + QStringLiteral("/plain"));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.close();
    QTest::newRow("a file where the folder should be")
        << folder + QStringLiteral("/plain/print.pdf") << QStringLiteral("Not a directory");
    // Permissions do not hold back a superuser, who may be running these tests.
    const QString locked = folder + QStringLiteral("/locked");
    QDir().mkpath(locked);
    QFile::setPermissions(locked, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (!QFileInfo(locked).isWritable())
        QTest::newRow("folder without write permission")
            << locked + QStringLiteral("/print.pdf") << QStringLiteral("Permission denied");
}

void TestPrinting::printThatCannotStartIsReported() {
    QFETCH(QString, path);
    QFETCH(QString, reason);

    runMass(QStringLiteral("58"));
    m_dialogs.outputPath = path;
    QStringList messages;
    QWidget *messageParent = nullptr;
    ModalAnswerer answer([&](QWidget *modal) {
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            messages.append(box->windowTitle() + u'|' + box->text());
            messageParent = box->parentWidget();
        } else {
            messages.append(modal->metaObject()->className());
        }
        modal->close();
    });

    Module1::printer();

    QCOMPARE(m_dialogs.printShown, 1);
    QCOMPARE(messages.size(), 1);
    const QString message = messages.first();
    QVERIFY2(message.startsWith(QStringLiteral("Print|The print could not be started.")),
             qPrintable(message));
    QVERIFY2(message.contains(QDir::toNativeSeparators(path)), qPrintable(message));
    QVERIFY2(message.contains(reason), qPrintable(message));
    QCOMPARE(messageParent, TextWindow::instance());
    QVERIFY(!QFile::exists(path));
}

void TestPrinting::emptyAreaSaysNothingWhenTheFileCannotBeWritten() {
    area()->setText(QStringLiteral("\r\n"));
    m_dialogs.outputPath = m_folder.filePath(QStringLiteral("missing/print.pdf"));
    QStringList modals;
    ModalAnswerer answer([&](QWidget *modal) {
        modals.append(modal->metaObject()->className());
        modal->close();
    });

    Module1::printer();

    QCOMPARE(m_dialogs.printShown, 1);
    QVERIFY2(modals.isEmpty(), qPrintable(modals.join(u' ')));
    QVERIFY(!QFile::exists(m_dialogs.outputPath));
}

KESTRUNE_TEST_MAIN(TestPrinting)
#include "test_printing.moc"

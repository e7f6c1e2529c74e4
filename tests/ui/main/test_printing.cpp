// File > Print with the dialogs answered through the platform's seam and the printer writing a
// real PDF file: how many pages a text takes, what an empty area gives, and how the page setup
// confirmed in one print comes back in the next.

#include "kestrunetest.h"

#include "module1.h"
#include "module1strings.h"
#include "printing.h"
#include "textarea.h"
#include "textwindow.h"

#include <QAction>
#include <QDialog>
#include <QFile>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QPageLayout>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTimer>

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
        printer.setOutputFileName(pdfPath);
        return true;
    }

    void reset() {
        confirmPageSetup = true;
        confirmPrint = true;
        userChoice = nullptr;
        pageSetupShown = 0;
        printShown = 0;
        shownLayout = QPageLayout();
        shownParent = nullptr;
    }

    QString pdfPath;
    bool confirmPageSetup = true;
    bool confirmPrint = true;
    std::function<void(QPrinter &)> userChoice;
    int pageSetupShown = 0;
    int printShown = 0;
    QPageLayout shownLayout;
    QWidget *shownParent = nullptr;
};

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

class PrintingTest : public QObject {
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

private:
    platform::TextArea *area() const { return TextWindow::instance()->textfield2(); }

    QTemporaryDir m_folder;
    ScriptedDialogs m_dialogs;
    int m_linesPerBlock = 0;
};

void PrintingTest::initTestCase() {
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

void PrintingTest::init() {
    Module1::psettings.clear();
    m_dialogs.reset();
    QFile::remove(m_dialogs.pdfPath);
    area()->setText(QString());
}

void PrintingTest::cleanup() {
    Module1::psettings.clear();
    area()->setText(QString());
}

void PrintingTest::printsOneBlockPerPage_data() {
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

void PrintingTest::printsOneBlockPerPage() {
    QFETCH(QString, text);
    QFETCH(int, pages);

    area()->setText(text);
    Module1::printer();

    QCOMPARE(m_dialogs.pageSetupShown, 1);
    QCOMPARE(m_dialogs.printShown, 1);
    QCOMPARE(pdfPageCount(m_dialogs.pdfPath), pages);
}

void PrintingTest::emptyAreaPrintsNothing_data() {
    QTest::addColumn<QString>("text");
    QTest::newRow("empty area") << QString();
    QTest::newRow("only line ends") << QStringLiteral("\r\n\r");
}

void PrintingTest::emptyAreaPrintsNothing() {
    QFETCH(QString, text);

    area()->setText(text);
    Module1::printer();

    // Both dialogs were answered, but with no block to draw no print job is started at all.
    QCOMPARE(m_dialogs.printShown, 1);
    QVERIFY(!Module1::psettings.isEmpty());
    QVERIFY(!QFile::exists(m_dialogs.pdfPath));
}

void PrintingTest::printCommandOfTheFileMenuPrints() {
    TextWindow *window = TextWindow::instance();
    window->textfield1()->setText(QStringLiteral("58"));
    window->Pushbutton1()->click();
    QVERIFY(area()->text().contains(QStringLiteral("   ----------- -- -- -- --")));

    window->FilePrint()->trigger();

    QCOMPARE(m_dialogs.shownParent, window);
    QCOMPARE(pdfPageCount(m_dialogs.pdfPath), 1);
}

void PrintingTest::cancelledPageSetupKeepsNothing() {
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

void PrintingTest::confirmedSetupIsRestoredAfterPrintIsCancelled_data() {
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

void PrintingTest::confirmedSetupIsRestoredAfterPrintIsCancelled() {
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

void PrintingTest::unreadableSettingsFallBackToDefaults_data() {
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

void PrintingTest::unreadableSettingsFallBackToDefaults() {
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

void PrintingTest::qtPageSetupDialogOpensOverMainWindow() {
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

KESTRUNE_TEST_MAIN(PrintingTest)
#include "test_printing.moc"

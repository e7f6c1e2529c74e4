#include "windowdownload.h"

#include "appearance.h"
#include "controls.h"
#include "module1strings.h"
#include "network.h"
#include "textwindow.h"
#include "urlconnection.h"

#include <QCloseEvent>
#include <QDeadlineTimer>
#include <QDir>
#include <QEventLoop>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <chrono>
#include <limits>

namespace {

constexpr int DesignWidth = 370;
constexpr int DesignHeight = 200;
constexpr int VersionTimeout = 30;
constexpr int ArchiveTimeout = 60;
constexpr std::chrono::milliseconds ExposureWait{1000};
constexpr std::chrono::milliseconds ExposurePoll{5};

enum class UpdateCheckOutcome {
    NoConnection,
    BadVersionFile,
    UpdateAvailable,
    NewerThanOnline,
    UpToDate
};

// Byte by byte over the UTF-8 texts; a text that begins another sorts first.
int compareTexts(const QByteArray &first, const QByteArray &second) {
    return first.compare(second, Qt::CaseSensitive);
}

// Only a successful answer carries a version text: an error page is not one, whatever it says.
// Qt has already followed the redirects, so the status is the final one.
UpdateCheckOutcome outcomeOf(int status, const QByteArray &body) {
    if (status < 200 || status > 299) return UpdateCheckOutcome::BadVersionFile;
    if (body.contains('<')) return UpdateCheckOutcome::BadVersionFile;
    const QByteArray running = Module1::version.toUtf8();
    if (compareTexts(body, running) > 0) return UpdateCheckOutcome::UpdateAvailable;
    if (compareTexts(running, body) > 0) return UpdateCheckOutcome::NewerThanOnline;
    return UpdateCheckOutcome::UpToDate;
}

QString connectionMessage() {
    return QStringLiteral("Web connection was unsuccessful.") + Module1::CR +
           QStringLiteral("Please check network or use a browser to access link.");
}

QString messageFor(UpdateCheckOutcome outcome, const QByteArray &body) {
    const QString &CR = Module1::CR;
    const QString online = QString::fromUtf8(body);
    switch (outcome) {
    case UpdateCheckOutcome::NoConnection:
        return connectionMessage();
    case UpdateCheckOutcome::BadVersionFile:
        return QStringLiteral("There is a problem with the update link.") + CR +
               QStringLiteral("Please use a browser to access link.");
    case UpdateCheckOutcome::UpdateAvailable:
        return QStringLiteral("The newest version is ") + online + QStringLiteral(".") + CR +
               QStringLiteral("You are running version ") + Module1::version + QStringLiteral(".") +
               CR + CR + QStringLiteral("Download latest version to desktop?");
    case UpdateCheckOutcome::NewerThanOnline:
        return QStringLiteral("You are running version ") + Module1::version + CR +
               QStringLiteral("which is newer than online ") + online + QStringLiteral(".");
    case UpdateCheckOutcome::UpToDate:
        return QStringLiteral("You are running version ") + Module1::version + QStringLiteral(".") +
               CR + CR + QStringLiteral("This 64 bit version of Kestrune is up to date.");
    }
    return {};
}

// The note beside the buttons; both lines of the note for a new desktop folder stay clear of
// them.
QString downloadingNote(bool createdDesktopFolder) {
    if (createdDesktopFolder)
        return QStringLiteral("Created desktop folder.") + Module1::CR +
               QStringLiteral("Downloading to desktop...");
    return QStringLiteral("Downloading to desktop...") + Module1::CR +
           QStringLiteral("This window will close when finished.");
}

// Shows the window and lets the window system map and paint it before the program goes on.
// Only window-system, timer and network events are served meanwhile, never user input; a window
// that the window system never exposes holds the program up for a moment at most.
void showAndLetPaint(QWidget *window) {
    window->show();
    // Qt paints a window's widgets while it handles the window's expose event, so a window that
    // is exposed has been painted.
    const QWindow *handle = window->windowHandle();
    const auto exposed = [handle] { return !handle || handle->isExposed(); };
    if (exposed()) return;
    const QDeadlineTimer deadline(ExposureWait);
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (exposed() || deadline.hasExpired()) loop.quit();
    });
    poll.start(ExposurePoll);
    loop.exec(QEventLoop::ExcludeUserInputEvents);
}

QLabel *newLabel(const QString &name, const QString &text, QWidget *parent) {
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    platform::setTextColor(label, Qt::black);
    label->setFont(platform::systemFont(0));
    return label;
}

} // namespace

WindowDownload::WindowDownload() {
    Layout();
    CreateControls();
}

void WindowDownload::Layout() {
    setWindowTitle(QStringLiteral("Update"));
    platform::setBackgroundColor(this, Qt::white);
    platform::applyToolWindowFrame(this, DesignWidth, DesignHeight, true);
    setAttribute(Qt::WA_DeleteOnClose);
    // The vertical position is the desktop's usual one for a small window: centred on the main
    // screen. The opening sets the horizontal one.
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        move(available.x(), available.y() + std::max(0, (available.height() - DesignHeight) / 2));
    }
}

void WindowDownload::CreateControls() {
    m_progressBar1 = new QProgressBar(this);
    m_progressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    m_progressBar1->setGeometry(18, 155, 335, 20);
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setValue(0);
    m_progressBar1->hide();

    m_staticText2 = newLabel(QStringLiteral("StaticText2"), downloadingNote(false), this);
    m_staticText2->setGeometry(18, 124, 248, 35);
    m_staticText2->setWordWrap(true);
    m_staticText2->hide();

    m_staticText1 =
        newLabel(QStringLiteral("StaticText1"), QStringLiteral("You are running version"), this);
    m_staticText1->setGeometry(17, 43, 341, 75);
    m_staticText1->setWordWrap(true);

    m_pushButton1 = platform::addButton(this, "PushButton1", QStringLiteral("Close"), 192, 119, 80,
                                        &WindowDownload::PushButton1_Pressed);
    m_pushButton1->setFont(platform::systemFont(0));

    m_pushButton2 = platform::addButton(this, "PushButton2", QStringLiteral("Download"), 278, 119,
                                        80, &WindowDownload::PushButton2_Pressed);
    m_pushButton2->setFont(platform::systemFont(0));
    m_pushButton2->setDefault(true);
    m_pushButton2->setFocusPolicy(Qt::ClickFocus);
    m_pushButton2->hide();

    m_staticText3 = newLabel(QStringLiteral("StaticText3"), QStringLiteral("Kestrune"), this);
    m_staticText3->setFont(platform::systemFont(0, true));
    m_staticText3->setGeometry(17, 13, 153, 20);

    m_editField1 = new QLineEdit(this);
    platform::designField(m_editField1, "EditField1", QString(), platform::systemFont(0),
                          {14, 173, 342, 22});
    m_editField1->setFrame(false);

    m_label1 = newLabel(
        QStringLiteral("Label1"),
        QStringLiteral("Kestrune") + QLatin1Char('\n') + QStringLiteral("contributors"), this);
    m_label1->setFont(platform::systemFont(12));
    m_label1->setWordWrap(true);
    m_label1->setGeometry(280, 4, 88, 38);

    m_fileDownloader = new platform::URLConnection(this);
    m_fileDownloader->setObjectName(QStringLiteral("FileDownloader"));
    connect(m_fileDownloader, &platform::URLConnection::FileReceived, this,
            &WindowDownload::FileDownloader_FileReceived);
    connect(m_fileDownloader, &platform::URLConnection::ReceivingProgressed, this,
            &WindowDownload::FileDownloader_ReceivingProgressed);
    connect(m_fileDownloader, &platform::URLConnection::TransferFailed, this,
            &WindowDownload::FileDownloader_TransferFailed);

    m_checker = new platform::URLConnection(this);
    m_checker->setObjectName(QStringLiteral("Checker"));

    // Only the Close button and the link field take focus by Tab; Download is the default button.
    setTabOrder(m_pushButton1, m_editField1);
}

void WindowDownload::bringToFront() {
    const bool wasOpen = isVisible();
    show();
    if (wasOpen) {
        raise();
        activateWindow();
    }
}

void WindowDownload::PushButton1_Pressed() {
    close();
}

void WindowDownload::PushButton2_Pressed() {
    // One transfer at a time: a second press while the archive arrives changes nothing.
    if (m_fileDownloader->isSending()) return;
    m_progressBar1->setRange(0, 100);
    m_progressBar1->setValue(0);
    m_progressBar1->show();
    m_staticText2->setText(downloadingNote(false));
    m_staticText2->show();
    // A retry starts clean: what an earlier attempt reported is no longer true.
    m_staticText1->setText(m_checkMessage);

    const QString folder = platform::desktopFolder();
    bool createdFolder = false;
    if (!QFileInfo(folder).isDir()) {
        if (folder.isEmpty() || !QDir().mkpath(folder))
            return showDownloadFailure(QStringLiteral("could not create the desktop folder %1")
                                           .arg(QDir::toNativeSeparators(folder)));
        createdFolder = true;
    }
    const QString name = Module1::appname + QStringLiteral(".zip");
    const QString target = QDir(folder).filePath(name);
    const QFileInfo existing(target);
    if (existing.exists() || existing.isSymLink())
        return showDownloadFailure(name + QStringLiteral(" is already on the desktop"));

    const QString refused = m_fileDownloader->Send(QStringLiteral("GET"), Module1::websource + name,
                                                   target, ArchiveTimeout);
    if (!refused.isEmpty()) return showDownloadFailure(refused);
    m_staticText2->setText(downloadingNote(createdFolder));
}

void WindowDownload::FileDownloader_FileReceived(const QString &, int, const QString &file) {
    if (!platform::openWithDefaultApplication(file)) {
        m_progressBar1->hide();
        m_staticText2->hide();
        m_staticText1->setText(QStringLiteral("The download was saved to the desktop as ") +
                               QFileInfo(file).fileName() + QStringLiteral(",") + Module1::CR +
                               QStringLiteral("but it could not be opened."));
        return;
    }
    close();
}

void WindowDownload::FileDownloader_ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes) {
    // The bar counts in ints: a total beyond their range is counted in larger steps. An
    // unannounced total leaves the bar busy.
    constexpr qint64 largest = std::numeric_limits<int>::max();
    const qint64 step = totalBytes > largest ? totalBytes / largest + 1 : 1;
    const int value = int(std::clamp<qint64>(bytesReceived / step, 0, largest));
    const int maximum = int(std::max<qint64>(totalBytes / step, 0));

    // The value goes first, within the range the bar still has; once the new maximum is set, a
    // value that the old one could not hold is set in full.
    m_progressBar1->setValue(std::min(value, m_progressBar1->maximum()));
    m_progressBar1->setMaximum(maximum);
    if (value <= maximum) m_progressBar1->setValue(value);
}

void WindowDownload::FileDownloader_TransferFailed(const QString &reason, bool noAnswer) {
    showDownloadFailure(reason, noAnswer);
}

// The message area says what went wrong: the note beside the buttons would be half hidden by
// them. The offer stays open, so Download tries again.
void WindowDownload::showDownloadFailure(const QString &what, bool noAnswer) {
    m_progressBar1->hide();
    m_staticText2->hide();
    QString message = QStringLiteral("Download failed: ") + what + QStringLiteral(".");
    if (noAnswer) message += Module1::CR + connectionMessage();
    m_staticText1->setText(message);
}

void WindowDownload::Event_Opening() {
    m_pushButton1->resize(m_pushButton1->width(), 30);
    m_pushButton2->resize(m_pushButton2->width(), 30);
    m_editField1->setText(Module1::websource);
    move(TextWindow::instance()->Left() + 10, y());
    // The window is visible in its design: the user sees it, with the link, while the check
    // waits for the server.
    showAndLetPaint(this);

    UpdateCheckOutcome outcome = UpdateCheckOutcome::NoConnection;
    QByteArray body;
    if (platform::networkIsConnected()) {
        const platform::URLConnection::Response response = m_checker->SendSync(
            QStringLiteral("GET"), Module1::websource + QStringLiteral("kestrune_version.txt"),
            VersionTimeout);
        // A request without an answer says what no connection says: the link is there to try
        // with a browser.
        if (response.answered) {
            body = response.body;
            outcome = outcomeOf(response.status, body);
        }
    }

    if (outcome == UpdateCheckOutcome::UpdateAvailable) {
        m_pushButton1->setText(QStringLiteral("Later"));
        m_pushButton2->setVisible(true);
    }
    m_checkMessage = messageFor(outcome, body);
    m_staticText1->setText(m_checkMessage);
}

void WindowDownload::keyPressEvent(QKeyEvent *event) {
    // Download is the window's default button: Return presses it while it is offered.
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && m_pushButton2->isVisible() && m_pushButton2->isEnabled()) {
        m_pushButton2->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

void WindowDownload::closeEvent(QCloseEvent *event) {
    // A transfer that has not arrived ends with the window and leaves nothing on the desktop.
    m_fileDownloader->abort();
    releaseInstance();
    event->accept();
}

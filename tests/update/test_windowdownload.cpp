// The "Update" window against a real HTTPS server on 127.0.0.1 whose certificate authority only
// this test process trusts: the five outcomes of the check, error statuses and redirects, the
// window on screen while the check waits, failed checks, one window while open, and the release
// download into the desktop folder of a temporary HOME.

#include "kestrunetest.h"

#include "httpstestserver.h"
#include "module1strings.h"
#include "network.h"
#include "release.h"
#include "textwindow.h"
#include "urlconnection.h"
#include "windowdownload.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QSslConfiguration>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QWindow>

#include <sys/stat.h>

using namespace std::chrono_literals;
using Ending = HttpsTestServer::Ending;
using Route = HttpsTestServer::Route;

namespace {
// Every expected message is built from this text, so the rows follow whatever version the build
// carries rather than a fixed number.
const QString Version = QString::fromUtf8(release::VersionText);
// Expected when the network hook reports no connection, when the connection is refused, when the
// check times out, and after a download failure caused by an untrusted certificate.
const QString ConnectionMessage = QStringLiteral(
    "Web connection was unsuccessful.\nPlease check network or use a browser to access link.");
const QByteArray VersionFile = "kestrune_version.txt";
// The byte form names the server route and the QString form below names the saved file on the
// desktop; both must spell the same name.
const QByteArray ArchiveFile = "Kestrune(linux).zip";
const QString ArchiveName = QStringLiteral("Kestrune(linux).zip");
// The note expected beside the bar when the desktop folder already existed; when the window had to
// create the folder, the download test expects a different first line.
const QString DownloadNote =
    QStringLiteral("Downloading to desktop...\nThis window will close when finished.");
// Expected when the online text equals Version byte for byte, also under a 203 status and at the
// end of a redirect.
const QString UpToDateMessage =
    QStringLiteral("You are running version ") + Version +
    QStringLiteral(".\n\nThis 64 bit version of Kestrune is up to date.");
// Expected whenever the body holds markup or the status is an error, whatever the body says.
const QString BadLinkMessage = QStringLiteral(
    "There is a problem with the update link.\nPlease use a browser to access link.");

// An archive large enough to arrive in several pieces, with bytes of every value.
QByteArray archiveBytes() {
    // Uninitialized is enough because the loop below overwrites every byte.
    QByteArray bytes(300000, Qt::Uninitialized);
    for (qsizetype i = 0; i < bytes.size(); ++i)
        bytes[i] = char((i * 7 + i / 251) & 0xff);
    return bytes;
}

// A complete 200 answer that announces its length, used for version texts.
Route versionRoute(const QByteArray &body) {
    return Route{200, "OK", body};
}

// The server puts this phrase into the status line as given; only the status number decides the
// expected outcome, so the fallback phrase for other numbers is never checked.
QByteArray reasonOf(int status) {
    switch (status) {
    case 200:
        return "OK";
    case 203:
        return "Non-Authoritative Information";
    case 404:
        return "Not Found";
    case 500:
        return "Internal Server Error";
    case 503:
        return "Service Unavailable";
    }
    return "Whatever";
}

// Every text that the update window's message label showed on screen: what a paint event found
// in it.
class PaintedMessages : public QObject {
public:
    // Grows with every paint and is never cleared, so each test that needs it builds its own
    // watcher.
    QStringList texts;

protected:
    // Installed on the application, so it sees every event. It matches the label by object name,
    // then requires its top-level window to be a WindowDownload so a same-named label elsewhere is
    // ignored. Returning false lets the paint go ahead.
    bool eventFilter(QObject *watched, QEvent *event) override {
        if (event->type() == QEvent::Paint && watched->objectName() == QLatin1String("StaticText1"))
            if (auto *label = qobject_cast<QLabel *>(watched))
                if (qobject_cast<WindowDownload *>(label->window())) texts.append(label->text());
        return false;
    }
};

// What the window showed at the moment it opened the arrived file.
struct Opened {
    QString path;
    QByteArray contents;
    // -1 in the bar fields and an empty note mean that no update window existed when the opener
    // ran.
    int barValue = -1;
    int barMaximum = -1;
    QString note;
};
} // namespace

// Each test reaches the update window only through the TextWindow's FileUpdate action. It checks
// the window's labels, buttons and bar, the server's request counts, the desktop folder, and what
// the opener hook recorded.
class TestWindowDownload : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void checkShowsOutcome_data();
    void checkShowsOutcome();
    void checkFollowsRedirects_data();
    void checkFollowsRedirects();
    void windowShowsWhileCheckWaits();
    void noNetworkMakesNoRequest();
    void failedCheckShowsConnectionMessage_data();
    void failedCheckShowsConnectionMessage();
    void oneWindowWhileOpenNewCheckAfterClose_data();
    void oneWindowWhileOpenNewCheckAfterClose();

    void downloadSavesOpensAndCloses_data();
    void downloadSavesOpensAndCloses();
    void failedDownloadKeepsDesktopAndWindow_data();
    void failedDownloadKeepsDesktopAndWindow();
    void transferInProgress_data();
    void transferInProgress();
    void retryShowsNoteInPlaceOfFailure_data();
    void retryShowsNoteInPlaceOfFailure();
    void savedArchiveHasModeOfNewFile_data();
    void savedArchiveHasModeOfNewFile();
    void openFailureIsReported();

private:
    // Returns the window once the action has run, or null when none exists.
    WindowDownload *checkForUpdates();
    WindowDownload *offerDownload(const Route &archive);
    // Matches the folder that the user-dirs file written in initTestCase names, so the path holds
    // a non-ASCII character.
    QString desktop() const { return m_home.filePath(QStringLiteral("Arbeitsfläche")); }
    QStringList desktopEntries() const;

    // Lives for the whole test case because HOME and XDG_CONFIG_HOME point into it.
    QTemporaryDir m_home;
    HttpsTestServer m_server;
    // Serves a certificate that the test expects the client to refuse, so its request count shows
    // whether a handshake ever completed.
    HttpsTestServer m_untrustedServer;
    // Read by the network status hook on each call, so a test can change it without registering
    // the hook again.
    bool m_connected = true;
    // Returned by the opener hook, so a test can make opening the saved file fail.
    bool m_openerSucceeds = true;
    QList<Opened> m_opened;
};

// The order of steps matters: the environment must be set before platform::desktopFolder is asked,
// and the authority must be trusted before any connection is made.
void TestWindowDownload::initTestCase() {
    QVERIFY(m_home.isValid());
    // The desktop folder comes from the XDG user directories of a HOME of our own, under a name
    // that is neither the default nor plain ASCII.
    qputenv("HOME", QFile::encodeName(m_home.path()));
    // Points the config lookup at the temporary home, so the user-dirs file written below is the
    // one read.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_home.filePath(QStringLiteral(".config"))));
    QVERIFY(QDir(m_home.path()).mkpath(QStringLiteral(".config")));
    QFile userDirs(m_home.filePath(QStringLiteral(".config/user-dirs.dirs")));
    QVERIFY(userDirs.open(QIODevice::WriteOnly));
    // $HOME stays literal because the XDG user-dirs format expands it when the file is read.
    userDirs.write("XDG_DESKTOP_DIR=\"$HOME/Arbeitsfläche\"\n");
    userDirs.close();
    // Proves the platform resolves the same folder that desktop() builds, so every later desktop
    // check looks where the window writes.
    QCOMPARE(platform::desktopFolder(), desktop());

    QSslConfiguration trusted = QSslConfiguration::defaultConfiguration();
    const auto authority = QSslCertificate::fromPath(QFINDTESTDATA("certs/ca.pem"));
    QCOMPARE(authority.size(), 1);
    trusted.addCaCertificate(authority.first());
    // New SSL sockets take the default configuration, so this trust covers only this process and
    // needs no system certificate store.
    QSslConfiguration::setDefaultConfiguration(trusted);

    m_server.useCertificate(QFINDTESTDATA("certs/server.pem"), QFINDTESTDATA("certs/server.key"));
    m_untrustedServer.useCertificate(QFINDTESTDATA("certs/untrusted.pem"),
                                     QFINDTESTDATA("certs/untrusted.key"));
    // Both servers listened on port 0 in their constructors, so the system chose free ports;
    // listening must have worked for folderAddress to be usable.
    QVERIFY(m_server.isListening());
    QVERIFY(m_untrustedServer.isListening());

    platform::setNetworkStatus([this] { return m_connected; });
    // Records the path, the bytes found on disk, and the window's bar and note at the moment of
    // opening, so the tests can check what was on screen before the window closed.
    platform::setOpener([this](const QString &path) {
        Opened opened;
        opened.path = path;
        QFile file(path);
        if (file.open(QIODevice::ReadOnly)) opened.contents = file.readAll();
        if (WindowDownload *window = WindowDownload::existing()) {
            opened.barValue = window->ProgressBar1()->value();
            opened.barMaximum = window->ProgressBar1()->maximum();
            opened.note = window->StaticText2()->text();
        }
        m_opened.append(opened);
        return m_openerSucceeds;
    });

    // Opening the text window once is what sets Module1::version and the web folder; init then
    // points the web folder at the local server.
    TextWindow::instance(); // its opening sets the version and the web folder
    QCOMPARE(Module1::version, Version);
}

// Runs before each test and returns every shared setting to its default: network up, opener
// succeeding, no recorded openings, and no routes, counts, hooks or held responses on either
// server.
void TestWindowDownload::init() {
    m_connected = true;
    m_openerSucceeds = true;
    m_opened.clear();
    m_server.reset();
    // A download test swaps the untrusted certificate into m_server in mid-test, so the trusted
    // one is put back here.
    m_server.useCertificate(QFINDTESTDATA("certs/server.pem"), QFINDTESTDATA("certs/server.key"));
    m_untrustedServer.reset();
    // Some tests point the web folder elsewhere; this resets it to the trusted server.
    Module1::websource = m_server.folderAddress();
    // A window left over from an earlier test would be returned by checkForUpdates instead of a
    // new one.
    QVERIFY(WindowDownload::existing() == nullptr);
}

// Runs after each test, even a failed one, so the next test starts with no window, no held
// responses, the normal time-out and no desktop folder.
void TestWindowDownload::cleanup() {
    if (WindowDownload *window = WindowDownload::existing()) {
        QPointer<WindowDownload> closing(window);
        window->close();
        // The window object disappears later than close(), so the QPointer is polled until it is
        // null.
        QTRY_VERIFY(closing.isNull());
    }
    // Frees any response still held, writing its rest to a socket that is still open.
    m_server.releaseHeld();
    // Tests shorten the time-out unit to 10 ms to force time-outs quickly; the next test must get
    // the normal one back.
    platform::setTimeoutUnit(1s);
    // Removing the folder lets each download test decide whether the desktop exists beforehand.
    QDir(desktop()).removeRecursively();
}

WindowDownload *TestWindowDownload::checkForUpdates() {
    // The tests read the outcome as soon as trigger() returns, so the whole check, including
    // waiting on the server, runs inside this call while the event loop keeps serving the server.
    TextWindow::instance()->FileUpdate()->trigger();
    return WindowDownload::existing();
}

// Serves a newer version so that the check offers the download, and routes the archive with the
// given answer.
WindowDownload *TestWindowDownload::offerDownload(const Route &archive) {
    m_server.route(VersionFile, versionRoute("1.71 March 3, 2022"));
    m_server.route(ArchiveFile, archive);
    WindowDownload *window = checkForUpdates();
    // A check that did not offer a download returns null here, so the caller's QVERIFY(window)
    // fails instead of clicking a hidden button.
    if (window && !window->PushButton2()->isVisible()) return nullptr;
    return window;
}

// Hidden and system entries are included, so a leftover partial file would show even if its name
// were hidden. Sorting by name makes the list comparisons stable.
QStringList TestWindowDownload::desktopEntries() const {
    return QDir(desktop()).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

void TestWindowDownload::checkShowsOutcome_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::addColumn<bool>("offered");

    const QString &upToDate = UpToDateMessage;
    const QString &badLink = BadLinkMessage;
    // The message expected when the online text compares greater than Version: the offer to
    // download.
    const auto newer = [](const QString &online) {
        return QStringLiteral("The newest version is ") + online +
               QStringLiteral(".\nYou are running version ") + Version +
               QStringLiteral(".\n\nDownload latest version to desktop?");
    };
    // The message expected when the online text compares smaller than Version; the empty body row
    // lands here with an empty online text.
    const auto older = [](const QString &online) {
        return QStringLiteral("You are running version ") + Version +
               QStringLiteral("\nwhich is newer than online ") + online + QStringLiteral(".");
    };

    QTest::newRow("same version") << 200 << Version.toUtf8() << upToDate << false;
    QTest::newRow("newer online") << 200 << QByteArray("1.71 March 3, 2022")
                                  << newer(QStringLiteral("1.71 March 3, 2022")) << true;
    QTest::newRow("older online") << 200 << QByteArray("1.69 May 1, 2021")
                                  << older(QStringLiteral("1.69 May 1, 2021")) << false;
    QTest::newRow("markup first") << 200 << QByteArray("<html>1.80</html>") << badLink << false;
    QTest::newRow("markup further on") << 200 << QByteArray("1.80 <b>") << badLink << false;
    // The line feed is kept as part of the online text, and Version followed by a line feed
    // compares greater than Version, so the row expects an offer.
    QTest::newRow("version and line feed") << 200 << (Version + QLatin1Char('\n')).toUtf8()
                                           << newer(Version + QLatin1Char('\n')) << true;
    // An empty text sorts before any version, so it counts as older rather than as a bad link.
    QTest::newRow("empty body") << 200 << QByteArray() << older(QString()) << false;
    // Lower-case letters have higher codes than upper-case ones, so the lowered version counts as
    // newer.
    QTest::newRow("lower case sorts after upper case")
        << 200 << Version.toLower().toUtf8() << newer(Version.toLower()) << true;
    // Version starts with release::Number and a space; the first byte of Ä in UTF-8 is above every
    // ASCII byte, so this text sorts after Version.
    const QString aboveAscii = QString::fromUtf8(release::Number) + QStringLiteral(" Ä");
    QTest::newRow("a byte above ASCII sorts after every ASCII byte")
        << 200 << aboveAscii.toUtf8() << newer(aboveAscii) << true;
    // The body's UTF-8 bytes must come through into the message decoded, as März.
    QTest::newRow("UTF-8 bytes kept") << 200 << QByteArray("1.71 M\xc3\xa4rz 2022")
                                      << newer(QStringLiteral("1.71 März 2022")) << true;
    QTest::newRow("another success status is compared")
        << 203 << Version.toUtf8() << upToDate << false;
    // An error page is no version text, even one without markup, even one that reads like a
    // newer version.
    QTest::newRow("not found with a plain body")
        << 404 << QByteArray("Not Found") << badLink << false;
    QTest::newRow("server error with a plain body")
        << 500 << QByteArray("Internal Server Error") << badLink << false;
    QTest::newRow("service unavailable") << 503 << QByteArray() << badLink << false;
    QTest::newRow("error status with a newer version text")
        << 404 << QByteArray("1.71 March 3, 2022") << badLink << false;
}

void TestWindowDownload::checkShowsOutcome() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);
    QFETCH(bool, offered);

    // The test expects exactly one request for the version file and none for the archive.
    m_server.route(VersionFile, Route{status, reasonOf(status), body});
    // With the text window's left edge at 123, the expected 133 checks the fixed 10-pixel offset
    // with a known number.
    TextWindow::instance()->move(123, TextWindow::instance()->y());

    WindowDownload *window = checkForUpdates();
    QVERIFY(window);
    QCOMPARE(m_server.requests(VersionFile), 1);
    QCOMPARE(window->StaticText1()->text(), message);
    QCOMPARE(window->PushButton1()->text(),
             offered ? QStringLiteral("Later") : QStringLiteral("Close"));
    QCOMPARE(window->PushButton2()->isVisible(), offered);
    QVERIFY(window->isVisible());
    // Both buttons are expected at 30 pixels high in every outcome.
    QCOMPARE(window->PushButton1()->height(), 30);
    QCOMPARE(window->PushButton2()->height(), 30);
    // The link field shows the web folder that was asked, here the local server's.
    QCOMPARE(window->EditField1()->text(), m_server.folderAddress());
    QCOMPARE(window->x(), TextWindow::instance()->Left() + 10);
    QCOMPARE(window->x(), 133);
    // A check alone must never fetch the archive, even when it offers it.
    QCOMPARE(m_server.requests(ArchiveFile), 0);
}

void TestWindowDownload::checkFollowsRedirects_data() {
    QTest::addColumn<int>("finalStatus");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("message");
    QTest::newRow("moved to the version file") << 200 << Version.toUtf8() << UpToDateMessage;
    QTest::newRow("moved to a missing page") << 404 << QByteArray("Not Found") << BadLinkMessage;
}

// The status that counts is the one at the end of the redirects.
void TestWindowDownload::checkFollowsRedirects() {
    QFETCH(int, finalStatus);
    QFETCH(QByteArray, body);
    QFETCH(QString, message);

    // The target lies under the web folder, so redirect() can build its full address from
    // folderAddress().
    const QByteArray moved = "moved/" + VersionFile;
    m_server.redirect(VersionFile, moved);
    m_server.route(moved, Route{finalStatus, reasonOf(finalStatus), body});

    WindowDownload *window = checkForUpdates();
    QVERIFY(window);
    // Each step of the redirect is asked for exactly once.
    QCOMPARE(m_server.requests(VersionFile), 1);
    QCOMPARE(m_server.requests(moved), 1);
    QCOMPARE(window->StaticText1()->text(), message);
    // Neither final outcome offers a download, so Close is expected in both rows.
    QCOMPARE(window->PushButton1()->text(), QStringLiteral("Close"));
    QVERIFY(!window->PushButton2()->isVisible());
}

// The check waits for the server with user input held back; meanwhile the window stands on
// screen with its design texts and the link.
void TestWindowDownload::windowShowsWhileCheckWaits() {
    struct Seen {
        bool visible = false;
        bool exposed = false;
        QString message;
        QString link;
        QStringList painted;
    };
    // The scope guard below removes the filter on every exit, including an early return from a
    // failed QVERIFY.
    PaintedMessages painted;
    qApp->installEventFilter(&painted);
    const auto stopWatching = qScopeGuard([&] { qApp->removeEventFilter(&painted); });

    QList<Seen> seen;
    const auto look = [&] {
        Seen now;
        if (WindowDownload *window = WindowDownload::existing()) {
            now.visible = window->isVisible();
            now.exposed = window->windowHandle() && window->windowHandle()->isExposed();
            now.message = window->StaticText1()->text();
            now.link = window->EditField1()->text();
        }
        now.painted = painted.texts;
        seen.append(now);
    };
    // The server looks at the window when the request arrives and answers a little later,
    // looking once more just before.
    QTimer answer;
    answer.setSingleShot(true);
    // Looks once more just before releasing; releaseHeld writes the whole response and closes the
    // connection.
    connect(&answer, &QTimer::timeout, this, [&] {
        look();
        m_server.releaseHeld();
    });
    // The hook runs after the request line is read and before anything is answered; HoldWhole
    // means nothing is written yet.
    m_server.onRequest([&](const QByteArray &file) {
        if (file != VersionFile) return;
        look();
        // The 100 ms gap gives the waiting window time to be exposed and painted.
        answer.start(100ms);
    });
    m_server.route(VersionFile, Route{200, "OK", Version.toUtf8(), true, Ending::HoldWhole});

    WindowDownload *window = checkForUpdates();
    QVERIFY(window);
    // Exactly two looks are expected: one when the request arrived and one just before the answer.
    QCOMPARE(seen.size(), 2);
    for (const Seen &now : std::as_const(seen)) {
        QVERIFY(now.visible);
        QVERIFY(now.exposed);
        // The message is expected to hold only the text without a version, proving that the
        // outcome was not shown before the answer.
        QCOMPARE(now.message, QStringLiteral("You are running version"));
        QCOMPARE(now.link, m_server.folderAddress());
        // Checks that the text was actually painted, not merely set on the label.
        QVERIFY(now.painted.contains(QStringLiteral("You are running version")));
    }
    QCOMPARE(window->StaticText1()->text(), UpToDateMessage);
    QCOMPARE(m_server.requests(VersionFile), 1);
}

// With the network reported down, the test expects the connection message and zero requests for
// the version file.
void TestWindowDownload::noNetworkMakesNoRequest() {
    m_connected = false;
    m_server.route(VersionFile, versionRoute("1.71 March 3, 2022"));

    WindowDownload *window = checkForUpdates();
    QVERIFY(window);
    QCOMPARE(window->StaticText1()->text(), ConnectionMessage);
    QCOMPARE(window->PushButton1()->text(), QStringLiteral("Close"));
    QVERIFY(!window->PushButton2()->isVisible());
    QCOMPARE(m_server.requests(VersionFile), 0);
}

void TestWindowDownload::failedCheckShowsConnectionMessage_data() {
    QTest::addColumn<QString>("failure");
    QTest::newRow("server closed") << QStringLiteral("closed");
    QTest::newRow("no answer in time") << QStringLiteral("silent");
    QTest::newRow("untrusted certificate") << QStringLiteral("untrusted");
}

void TestWindowDownload::failedCheckShowsConnectionMessage() {
    QFETCH(QString, failure);

    // Takes a free port from a short-lived server and closes it, so the address refuses
    // connections; the web folder keeps that address after the server object is gone.
    if (failure == QLatin1String("closed")) {
        HttpsTestServer gone;
        Module1::websource = gone.folderAddress();
        gone.close();
    } else if (failure == QLatin1String("silent")) {
        platform::setTimeoutUnit(10ms);
        m_server.route(VersionFile, Route{200, "OK", "1.71", true, Ending::NoAnswer});
    } else {
        m_untrustedServer.route(VersionFile, versionRoute("1.71 March 3, 2022"));
        Module1::websource = m_untrustedServer.folderAddress();
    }

    WindowDownload *window = checkForUpdates();
    QVERIFY(window);
    QCOMPARE(window->StaticText1()->text(), ConnectionMessage);
    QCOMPARE(window->PushButton1()->text(), QStringLiteral("Close"));
    QVERIFY(!window->PushButton2()->isVisible());
    // The link field shows whatever address was asked, including the refused one.
    QCOMPARE(window->EditField1()->text(), Module1::websource);
    // The untrusted server never saw a request: the handshake was refused first.
    QCOMPARE(m_untrustedServer.requests(VersionFile), 0);
    // Only the silent case reaches the trusted server, and it does so once.
    QCOMPARE(m_server.requests(VersionFile), failure == QLatin1String("silent") ? 1 : 0);
}

void TestWindowDownload::oneWindowWhileOpenNewCheckAfterClose_data() {
    QTest::addColumn<QByteArray>("online");
    QTest::addColumn<QString>("closeBy");
    QTest::newRow("Close button") << Version.toUtf8() << QStringLiteral("button");
    QTest::newRow("Later button") << QByteArray("1.71 March 3, 2022") << QStringLiteral("button");
    QTest::newRow("title-bar close")
        << QByteArray("1.71 March 3, 2022") << QStringLiteral("title bar");
}

// While the window is open, a second check must return the same window with no new request and no
// change to its contents, even though the route now differs.
void TestWindowDownload::oneWindowWhileOpenNewCheckAfterClose() {
    QFETCH(QByteArray, online);
    QFETCH(QString, closeBy);

    m_server.route(VersionFile, versionRoute(online));
    WindowDownload *first = checkForUpdates();
    QVERIFY(first);
    const QString message = first->StaticText1()->text();
    const bool offered = first->PushButton2()->isVisible();
    QCOMPARE(m_server.requests(VersionFile), 1);

    m_server.route(VersionFile, versionRoute(Version.toUtf8()));
    // Returning the existing window must not make a second request, as the count below shows.
    QCOMPARE(checkForUpdates(), first);
    QCOMPARE(m_server.requests(VersionFile), 1);
    QCOMPARE(first->StaticText1()->text(), message);
    QCOMPARE(first->PushButton2()->isVisible(), offered);
    QVERIFY(first->isVisible());

    QPointer<WindowDownload> closing(first);
    if (closeBy == QLatin1String("button"))
        QTest::mouseClick(first->PushButton1(), Qt::LeftButton);
    else
        first->windowHandle()->close();
    // The window must stop being the existing one at once, before its object is destroyed.
    QVERIFY(WindowDownload::existing() == nullptr);
    QTRY_VERIFY(closing.isNull());

    // After closing, a new check asks the server again and shows the new route's up-to-date
    // result.
    WindowDownload *second = checkForUpdates();
    QVERIFY(second);
    QCOMPARE(m_server.requests(VersionFile), 2);
    QCOMPARE(second->PushButton1()->text(), QStringLiteral("Close"));
    QVERIFY(!second->PushButton2()->isVisible());
    QCOMPARE(second->StaticText1()->text(), UpToDateMessage);
}

void TestWindowDownload::downloadSavesOpensAndCloses_data() {
    // Without a desktop folder the window must create it and say so in the note.
    QTest::addColumn<bool>("desktopExists");
    // Without Content-Length the body ends only when the server closes the connection.
    QTest::addColumn<bool>("announceLength");
    // Return must act as the Download button.
    QTest::addColumn<bool>("returnKey");
    QTest::newRow("new desktop folder, length announced") << false << true << false;
    QTest::newRow("existing desktop folder, length announced") << true << true << false;
    QTest::newRow("existing desktop folder, length not announced") << true << false << false;
    QTest::newRow("Return presses Download") << true << true << true;
}

void TestWindowDownload::downloadSavesOpensAndCloses() {
    QFETCH(bool, desktopExists);
    QFETCH(bool, announceLength);
    QFETCH(bool, returnKey);

    if (desktopExists) QVERIFY(QDir().mkpath(desktop()));
    const QByteArray archive = archiveBytes();
    QPointer<WindowDownload> window =
        offerDownload(Route{200, "OK", archive, announceLength, Ending::Complete});
    QVERIFY(window);

    if (returnKey)
        QTest::keyClick(window.data(), Qt::Key_Return);
    else
        QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    // The file is opened first, then the window closes by itself.
    QTRY_COMPARE(m_opened.size(), 1);
    QTRY_VERIFY(window.isNull());
    QVERIFY(WindowDownload::existing() == nullptr);

    const Opened &opened = m_opened.first();
    const QString target = QDir(desktop()).filePath(ArchiveName);
    QCOMPARE(opened.path, target);
    QCOMPARE(opened.contents.size(), archive.size());
    QVERIFY(opened.contents == archive);
    // The last report already exceeds the designed maximum of 100 when it comes first.
    QCOMPARE(opened.barMaximum, int(archive.size()));
    QCOMPARE(opened.barValue, int(archive.size()));
    QCOMPARE(opened.note,
             desktopExists ? DownloadNote
                           : QStringLiteral("Created desktop folder.\nDownloading to desktop..."));
    // Only the archive is left on the desktop, with no partial file.
    QCOMPARE(desktopEntries(), QStringList{ArchiveName});
    QCOMPARE(m_server.requests(ArchiveFile), 1);
    QCOMPARE(m_opened.size(), 1);
}

void TestWindowDownload::failedDownloadKeepsDesktopAndWindow_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("reason");
    // The enum travels as an int, and the test turns it back into an Ending.
    QTest::addColumn<int>("ending");
    QTest::addColumn<QString>("problem");
    QTest::addColumn<bool>("fileOnDesktop");

    const auto ending = [](Ending value) { return int(value); };
    QTest::newRow("not found") << 404 << QByteArray("Not Found") << ending(Ending::Complete)
                               << QStringLiteral("the server answered 404 Not Found") << false;
    QTest::newRow("server error") << 500 << QByteArray("Internal Server Error")
                                  << ending(Ending::Complete)
                                  << QStringLiteral("the server answered 500 Internal Server Error")
                                  << false;
    QTest::newRow("connection cut mid-body")
        << 200 << QByteArray("OK") << ending(Ending::CutMidBody)
        << QStringLiteral("the connection broke off") << false;
    QTest::newRow("server falls silent mid-body")
        << 200 << QByteArray("OK") << ending(Ending::HoldMidBody)
        << QStringLiteral("the transfer timed out") << false;
    QTest::newRow("file of that name on the desktop")
        << 200 << QByteArray("OK") << ending(Ending::Complete)
        << QStringLiteral("Kestrune(linux).zip is already on the desktop") << true;
    QTest::newRow("archive server's certificate untrusted")
        << 200 << QByteArray("OK") << ending(Ending::Complete)
        << QStringLiteral("the server's certificate could not be verified") << false;
}

void TestWindowDownload::failedDownloadKeepsDesktopAndWindow() {
    QFETCH(int, status);
    QFETCH(QByteArray, reason);
    QFETCH(int, ending);
    QFETCH(QString, problem);
    QFETCH(bool, fileOnDesktop);

    // Some rows put a file here before the download starts; the download must leave it untouched.
    const QString target = QDir(desktop()).filePath(ArchiveName);
    const QByteArray earlier = "an archive the user already has";
    QVERIFY(QDir().mkpath(desktop()));
    if (fileOnDesktop) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(earlier);
    }
    // The untrusted row is recognised by its problem text.
    const bool untrusted = problem.contains(QLatin1String("certificate"));

    WindowDownload *window =
        offerDownload(Route{status, reason, archiveBytes(), true, Ending(ending)});
    QVERIFY(window);
    // The certificate is swapped only after the check succeeded. The server reads its certificate
    // on each new connection, so only the archive connection meets the untrusted one.
    if (untrusted)
        m_server.useCertificate(QFINDTESTDATA("certs/untrusted.pem"),
                                QFINDTESTDATA("certs/untrusted.key"));

    // Only the archive's time-out is shortened; the check had its full time.
    if (Ending(ending) == Ending::HoldMidBody) platform::setTimeoutUnit(10ms);
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    QString message = QStringLiteral("Download failed: ") + problem + QStringLiteral(".");
    if (untrusted) message += QLatin1Char('\n') + ConnectionMessage;
    // The failure is reported asynchronously, so the label is polled.
    QTRY_COMPARE(window->StaticText1()->text(), message);
    QCOMPARE(WindowDownload::existing(), window);
    QVERIFY(!window->StaticText2()->isVisible());
    QVERIFY(!window->ProgressBar1()->isVisible());
    QVERIFY(window->PushButton2()->isVisible());
    QVERIFY(m_opened.isEmpty());
    // No request is expected when a file of that name is already there, so nothing is fetched, or
    // when the handshake was refused before any request.
    QCOMPARE(m_server.requests(ArchiveFile), fileOnDesktop || untrusted ? 0 : 1);

    if (fileOnDesktop) {
        QCOMPARE(desktopEntries(), QStringList{ArchiveName});
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), earlier);
    } else {
        QCOMPARE(desktopEntries(), QStringList());
    }

    // A failed download leaves the window open, and Close must still close it without opening
    // anything.
    QPointer<WindowDownload> closing(window);
    QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
    QVERIFY(WindowDownload::existing() == nullptr);
    QTRY_VERIFY(closing.isNull());
    QVERIFY(m_opened.isEmpty());
}

void TestWindowDownload::transferInProgress_data() {
    QTest::addColumn<QString>("meanwhile");
    QTest::newRow("second press starts nothing, the transfer completes") << QStringLiteral("none");
    QTest::newRow("Later during the transfer leaves nothing behind") << QStringLiteral("Later");
    QTest::newRow("a file of that name appears during the transfer")
        << QStringLiteral("file appears");
}

void TestWindowDownload::transferInProgress() {
    QFETCH(QString, meanwhile);

    QVERIFY(QDir().mkpath(desktop()));
    const QString target = QDir(desktop()).filePath(ArchiveName);
    const QByteArray archive = archiveBytes();
    // HoldMidBody sends the header and the first half of the body, then holds the rest until
    // releaseHeld().
    QPointer<WindowDownload> window =
        offerDownload(Route{200, "OK", archive, true, Ending::HoldMidBody});
    QVERIFY(window);

    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    // The first report already exceeds the designed maximum of 100, and the bar still shows it.
    QTRY_COMPARE(window->ProgressBar1()->value(), int(archive.size() / 2));
    QCOMPARE(window->ProgressBar1()->maximum(), int(archive.size()));
    QVERIFY(window->ProgressBar1()->isVisible());
    QVERIFY(window->StaticText2()->isVisible());
    QCOMPARE(window->StaticText2()->text(), DownloadNote);
    QCOMPARE(desktopEntries(), QStringList()); // nothing half-written shows on the desktop

    // A second press while a transfer runs must start nothing; the final request count of one
    // confirms it.
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    QVERIFY(window->ProgressBar1()->isVisible());
    QCOMPARE(window->StaticText2()->text(), DownloadNote);
    // Later stays usable during the transfer so the user can abandon it.
    QVERIFY(window->PushButton1()->isEnabled());

    if (meanwhile == QLatin1String("Later")) {
        QTest::mouseClick(window->PushButton1(), Qt::LeftButton);
        QVERIFY(WindowDownload::existing() == nullptr);
        QTRY_VERIFY(window.isNull());
        // The client hangs up; what the server still sends reaches nobody.
        QTRY_COMPARE(m_server.openConnections(), 0);
        // Releasing now finds no open socket and writes nothing, and no file may appear on the
        // desktop.
        m_server.releaseHeld();
        QVERIFY(m_opened.isEmpty());
        QCOMPARE(desktopEntries(), QStringList());
    } else if (meanwhile == QLatin1String("file appears")) {
        // A file of the target name appears while the data is still arriving.
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("saved by hand meanwhile");
        file.close();
        m_server.releaseHeld();
        // When the transfer ends, the window must report that it could not save and must keep the
        // user's file unchanged.
        QTRY_COMPARE(window->StaticText1()->text(),
                     QStringLiteral("Download failed: could not save ") + target +
                         QStringLiteral("."));
        QVERIFY(m_opened.isEmpty());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("saved by hand meanwhile"));
        QCOMPARE(desktopEntries(), QStringList{ArchiveName});
    } else {
        // Releasing the rest lets the transfer finish, so the file is opened and the window
        // closes.
        m_server.releaseHeld();
        QTRY_COMPARE(m_opened.size(), 1);
        QTRY_VERIFY(window.isNull());
        QVERIFY(m_opened.first().contents == archive);
        QCOMPARE(desktopEntries(), QStringList{ArchiveName});
    }
    QCOMPARE(m_server.requests(ArchiveFile), 1);
}

void TestWindowDownload::retryShowsNoteInPlaceOfFailure_data() {
    QTest::addColumn<QString>("firstFailure");
    QTest::newRow("the server had no archive") << QStringLiteral("server");
    QTest::newRow("a file of that name was on the desktop") << QStringLiteral("desktop");
}

// A new transfer looks as the first one did: the check's message, the note and the bar, with
// nothing left of what the failed attempt reported.
void TestWindowDownload::retryShowsNoteInPlaceOfFailure() {
    // The first attempt fails either with a 404 for the archive or because a file of that name is
    // already on the desktop.
    QFETCH(QString, firstFailure);

    QVERIFY(QDir().mkpath(desktop()));
    const QString target = QDir(desktop()).filePath(ArchiveName);
    const QByteArray archive = archiveBytes();
    const Route arriving{200, "OK", archive, true, Ending::HoldMidBody};
    const bool onDesktop = firstFailure == QLatin1String("desktop");
    if (onDesktop) {
        QFile file(target);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("an archive the user already has");
    }
    QPointer<WindowDownload> window =
        offerDownload(onDesktop ? arriving : Route{404, "Not Found", "Not Found"});
    QVERIFY(window);
    const QString offer = window->StaticText1()->text();

    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    QTRY_VERIFY(window->StaticText1()->text().startsWith(QStringLiteral("Download failed: ")));
    QVERIFY(!window->StaticText2()->isVisible());

    // The user clears the way, or the server has the archive now, and tries again.
    if (onDesktop)
        QVERIFY(QFile::remove(target));
    else
        m_server.route(ArchiveFile, arriving);
    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    // Right after the click, with no waiting, the failure message gives way to the offer text of
    // the check.
    QCOMPARE(window->StaticText1()->text(), offer);
    QVERIFY(window->StaticText2()->isVisible());
    QCOMPARE(window->StaticText2()->text(), DownloadNote);
    QVERIFY(window->ProgressBar1()->isVisible());

    // The first half arrives while the failure message has already been replaced.
    QTRY_COMPARE(window->ProgressBar1()->value(), int(archive.size() / 2));
    QCOMPARE(window->StaticText1()->text(), offer);
    m_server.releaseHeld();
    QTRY_COMPARE(m_opened.size(), 1);
    QTRY_VERIFY(window.isNull());
    QVERIFY(m_opened.first().contents == archive);
    QCOMPARE(m_server.requests(ArchiveFile), onDesktop ? 1 : 2);
}

void TestWindowDownload::savedArchiveHasModeOfNewFile_data() {
    QTest::addColumn<uint>("mask");
    QTest::newRow("umask 022") << 0022u;
    QTest::newRow("umask 002") << 0002u;
    QTest::newRow("umask 027") << 0027u;
    QTest::newRow("umask 077") << 0077u;
}

// The archive is an ordinary file of the user's, not the private partial file it was written
// into.
void TestWindowDownload::savedArchiveHasModeOfNewFile() {
    QFETCH(uint, mask);

    // Each row sets the process umask; the scope guard restores the previous one however the test
    // ends.
    const mode_t previous = ::umask(mode_t(mask));
    const auto restore = qScopeGuard([previous] { ::umask(previous); });
    QVERIFY(QDir().mkpath(desktop()));
    const QByteArray archive = archiveBytes();
    QPointer<WindowDownload> window = offerDownload(Route{200, "OK", archive});
    QVERIFY(window);

    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    QTRY_COMPARE(m_opened.size(), 1);
    QTRY_VERIFY(window.isNull());
    QVERIFY(m_opened.first().contents == archive);
    // Zero-initialised so that a failed stat leaves no garbage in the mode.
    struct stat saved {};
    const QString target = QDir(desktop()).filePath(ArchiveName);
    QCOMPARE(::stat(QFile::encodeName(target).constData(), &saved), 0);
    // The mode must be that of a new file under the umask: 0666 with 022 gives 644, and with 077
    // gives 600. Masking with 07777 drops the file-type bits, and comparing octal strings makes a
    // failure read as a mode.
    QCOMPARE(QString::number(saved.st_mode & 07777, 8), QString::number(0666 & ~mask, 8));
}

// When the opener hook reports failure, the saved archive stays on the desktop and the window
// stays open with a message, its bar hidden.
void TestWindowDownload::openFailureIsReported() {
    m_openerSucceeds = false;
    QVERIFY(QDir().mkpath(desktop()));
    const QByteArray archive = archiveBytes();
    WindowDownload *window = offerDownload(Route{200, "OK", archive});
    QVERIFY(window);

    QTest::mouseClick(window->PushButton2(), Qt::LeftButton);
    QTRY_COMPARE(m_opened.size(), 1);
    QCOMPARE(WindowDownload::existing(), window);
    QCOMPARE(window->StaticText1()->text(),
             QStringLiteral("The download was saved to the desktop as Kestrune(linux).zip,\n"
                            "but it could not be opened."));
    QVERIFY(!window->ProgressBar1()->isVisible());
    QVERIFY(m_opened.first().contents == archive);
    QCOMPARE(desktopEntries(), QStringList{ArchiveName});
}

// The test class declares Q_OBJECT in this source file, so the moc output included below must
// follow it.
KESTRUNE_TEST_MAIN(TestWindowDownload)
#include "test_windowdownload.moc"

#include "urlconnection.h"

#include "network.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTemporaryFile>
#include <QTimer>
#include <QUrl>

#include <algorithm>
#include <limits>

#include <sys/stat.h>

namespace platform {

namespace {

int timeoutMilliseconds(int timeout) {
    const auto milliseconds = std::chrono::milliseconds(timeoutUnit()).count() * qint64(timeout);
    return int(std::clamp<qint64>(milliseconds, 1, std::numeric_limits<int>::max()));
}

QNetworkReply *sendRequest(QNetworkAccessManager *manager, const QString &method,
                           const QString &address, int timeout) {
    QNetworkRequest request{QUrl(address)};
    request.setTransferTimeout(timeoutMilliseconds(timeout));
    if (method == QLatin1String("GET")) return manager->get(request);
    return manager->sendCustomRequest(request, method.toLatin1());
}

// The body's length as the server announced it, or -1: unannounced, or announced for a
// compressed body that the client decodes.
qint64 announcedLength(const QNetworkReply *reply) {
    const QByteArray encoding = reply->rawHeader("Content-Encoding").trimmed().toLower();
    const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
    if (!length.isValid() || !(encoding.isEmpty() || encoding == "identity")) return -1;
    return length.toLongLong();
}

int statusOf(const QNetworkReply *reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// Errors that only say which HTTP status came back; the response itself arrived whole.
bool isStatusOnly(QNetworkReply::NetworkError error) {
    return (error >= QNetworkReply::ContentAccessDenied &&
            error <= QNetworkReply::UnknownContentError) ||
           (error >= QNetworkReply::InternalServerError &&
            error <= QNetworkReply::UnknownServerError);
}

QString transportFailure(const QNetworkReply *reply, bool timedOut) {
    if (timedOut) return QStringLiteral("the transfer timed out");
    switch (reply->error()) {
    case QNetworkReply::SslHandshakeFailedError:
        return QStringLiteral("the server's certificate could not be verified");
    case QNetworkReply::TimeoutError:
    case QNetworkReply::OperationCanceledError:
        return QStringLiteral("the transfer timed out");
    case QNetworkReply::RemoteHostClosedError:
    case QNetworkReply::ProtocolFailure:
        return QStringLiteral("the connection broke off");
    case QNetworkReply::HostNotFoundError:
        return QStringLiteral("the server was not found");
    case QNetworkReply::ConnectionRefusedError:
        return QStringLiteral("the server refused the connection");
    default:
        return QStringLiteral("the connection failed (%1)").arg(reply->errorString());
    }
}

// The mode of a newly created file: 0666 less the process's umask. The umask is read from /proc,
// because setting it to learn it would briefly change it for every thread of the process; only
// where /proc does not tell is it set and put back.
mode_t newFileMode() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QByteArray text = status.readAll();
        const QByteArray key = "\nUmask:";
        const qsizetype field = text.indexOf(key);
        if (field >= 0) {
            const qsizetype start = field + key.size();
            const QByteArray value = text.mid(start, text.indexOf('\n', start) - start).trimmed();
            bool ok = false;
            const uint mask = value.toUInt(&ok, 8);
            if (ok) return mode_t(0666 & ~mask);
        }
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    return mode_t(0666 & ~mask);
}

} // namespace

URLConnection::URLConnection(QObject *parent)
    : QObject(parent), m_manager(newNetworkAccessManager(this)) {}

URLConnection::~URLConnection() {
    abort();
}

URLConnection::Response URLConnection::SendSync(const QString &method, const QString &address,
                                                int timeout) {
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        sendRequest(m_manager, method, address, timeout),
        [](QNetworkReply *finished) { finished->deleteLater(); });

    // The transfer time-out only counts silence; the deadline bounds the whole wait.
    bool timedOut = false;
    QEventLoop loop;
    QTimer deadline;
    deadline.setSingleShot(true);
    connect(&deadline, &QTimer::timeout, &loop, [&] {
        timedOut = true;
        reply->abort();
    });
    connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    deadline.start(timeoutMilliseconds(timeout));
    if (!reply->isFinished()) loop.exec(QEventLoop::ExcludeUserInputEvents);
    deadline.stop();

    Response response;
    response.status = statusOf(reply.get());
    const QNetworkReply::NetworkError error = reply->error();
    if (!timedOut && response.status != 0 &&
        (error == QNetworkReply::NoError || isStatusOnly(error))) {
        response.answered = true;
        response.body = reply->readAll();
    } else {
        response.failure = transportFailure(reply.get(), timedOut);
    }
    return response;
}

QString URLConnection::Send(const QString &method, const QString &address, const QString &filePath,
                            int timeout) {
    if (isSending()) return QStringLiteral("a transfer is already running");
    const QFileInfo target(filePath);
    m_partial = std::make_unique<QTemporaryFile>(target.dir().filePath(
        QStringLiteral(".") + target.fileName() + QStringLiteral(".XXXXXX.part")));
    if (!m_partial->open()) {
        m_partial.reset();
        return QStringLiteral("could not write into %1")
            .arg(QDir::toNativeSeparators(target.path()));
    }
    // The partial file is private to the program, but the saved archive is an ordinary file of
    // the user's, readable as the user's other new files are. A file system that keeps no modes
    // leaves the mode as it is; that is no reason to refuse the download.
    (void)::fchmod(m_partial->handle(), newFileMode());
    m_address = address;
    m_target = filePath;
    m_writeFailed = false;
    m_received = 0;
    m_reply = sendRequest(m_manager, method, address, timeout);
    // Progress is reported for every piece written, not at the client's own pace, so the bar
    // follows the file.
    connect(m_reply, &QNetworkReply::readyRead, this, &URLConnection::writeAvailable);
    connect(m_reply, &QNetworkReply::finished, this, &URLConnection::transferFinished);
    return {};
}

void URLConnection::abort() {
    if (m_reply) {
        QNetworkReply *reply = std::exchange(m_reply, nullptr);
        disconnect(reply, nullptr, this, nullptr);
        reply->abort();
        reply->deleteLater();
    }
    m_partial.reset(); // removes the partial file
}

void URLConnection::writeAvailable() {
    if (!m_reply->isReadable()) return; // aborted by its time-out
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty()) return;
    if (!m_writeFailed && m_partial->write(data) != data.size()) m_writeFailed = true;
    m_received += data.size();
    emit ReceivingProgressed(m_received, announcedLength(m_reply));
}

void URLConnection::transferFinished() {
    writeAvailable();
    QNetworkReply *reply = std::exchange(m_reply, nullptr);
    reply->deleteLater();

    const int status = statusOf(reply);
    if (status == 0 || (reply->error() != QNetworkReply::NoError && !isStatusOnly(reply->error())))
        return fail(transportFailure(reply, false), status == 0);
    if (status < 200 || status > 299) {
        const QString phrase =
            reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString();
        return fail(QStringLiteral("the server answered %1 %2").arg(status).arg(phrase).trimmed(),
                    false);
    }
    const qint64 length = announcedLength(reply);
    if (length >= 0 && length != m_received)
        return fail(QStringLiteral("the connection broke off"), false);
    if (m_writeFailed || !m_partial->flush())
        return fail(QStringLiteral("could not write into %1")
                        .arg(QDir::toNativeSeparators(QFileInfo(m_target).path())),
                    false);

    // Linking or renaming the partial file onto the target never replaces an existing file, so
    // a file that appeared there during the transfer is kept.
    if (!m_partial->rename(m_target))
        return fail(QStringLiteral("could not save %1").arg(QDir::toNativeSeparators(m_target)),
                    false);
    m_partial->setAutoRemove(false);
    m_partial.reset();
    if (length < 0) emit ReceivingProgressed(m_received, m_received); // the total is known now
    emit FileReceived(m_address, status, m_target);
}

void URLConnection::fail(const QString &reason, bool noAnswer) {
    m_partial.reset();
    emit TransferFailed(reason, noAnswer);
}

} // namespace platform

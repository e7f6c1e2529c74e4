#pragma once
// One HTTP connection of a window. A synchronous request waits for its answer in a local event
// loop that repaints and serves the network but leaves keyboard and mouse input queued, so the
// user cannot start anything while the program waits, and never longer than the time-out. An
// asynchronous request writes the response into a partial file in the target's folder (unnamed
// where the file system allows, a hidden name otherwise) and gives it the target's name only
// once the whole body has arrived with a success status; a broken or refused transfer removes
// the partial file, and a file already at the target is never replaced. The saved file gets the
// mode of any newly created file: 0666 less the process's umask.
// Certificates are always validated.

#include <QByteArray>
#include <QObject>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;
class QTemporaryFile;

namespace platform {

class URLConnection : public QObject {
    Q_OBJECT
public:
    explicit URLConnection(QObject *parent = nullptr);
    ~URLConnection() override;

    struct Response {
        // False when no usable answer came: no connection, a certificate that did not verify,
        // no answer within the time-out, or a body that broke off. An HTTP error status with a
        // complete body is an answer.
        bool answered = false;
        int status = 0;
        QByteArray body;
        QString failure; // why there was no answer, in words for the user
    };

    // Sends the request and waits for the whole response, at most `timeout` time-out units.
    Response SendSync(const QString &method, const QString &address, int timeout);

    // Starts the request and returns at once: an empty text when the transfer runs, otherwise
    // why it could not start. Progress comes as ReceivingProgressed, the end as exactly one of
    // FileReceived and TransferFailed; the total of a progress report is -1 while the server has
    // not announced it. `timeout` units without any data end the transfer.
    QString Send(const QString &method, const QString &address, const QString &filePath,
                 int timeout);

    bool isSending() const { return m_reply != nullptr; }

    // Stops a running transfer without raising any event and removes its partial file.
    void abort();

signals:
    void ReceivingProgressed(qint64 bytesReceived, qint64 totalBytes);
    void FileReceived(const QString &address, int status, const QString &filePath);
    // `noAnswer` is true when the server never answered (connection, certificate, time-out).
    void TransferFailed(const QString &reason, bool noAnswer);

private:
    void writeAvailable();
    void transferFinished();
    void fail(const QString &reason, bool noAnswer);

    QNetworkAccessManager *m_manager = nullptr;
    QNetworkReply *m_reply = nullptr;
    std::unique_ptr<QTemporaryFile> m_partial;
    QString m_address;
    QString m_target;
    bool m_writeFailed = false;
    qint64 m_received = 0;
};

} // namespace platform

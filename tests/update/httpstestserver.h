#pragma once
// A small HTTPS server on 127.0.0.1 for the update tests: it answers each path with a fixed
// response or a redirect and can break a response off, hold it half sent or whole, or never
// answer. It runs on the test's own event loop, which the update window's waiting loop keeps
// serving, and can tell the test of each request as it arrives.

#include <QFile>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>

#include <functional>

class HttpsTestServer : public QTcpServer {
public:
    // HoldWhole sends nothing until releaseHeld(): an answer that comes late.
    enum class Ending { Complete, CutMidBody, HoldMidBody, HoldWhole, NoAnswer };

    struct Route {
        int status = 200;
        QByteArray reason = "OK";
        QByteArray body;
        bool announceLength = true;
        Ending ending = Ending::Complete;
    };

    HttpsTestServer() { listen(QHostAddress::LocalHost, 0); }

    void useCertificate(const QString &certificatePath, const QString &keyPath) {
        QFile certificate(certificatePath);
        QFile key(keyPath);
        if (certificate.open(QIODevice::ReadOnly) && key.open(QIODevice::ReadOnly)) {
            m_certificate = QSslCertificate(certificate.readAll());
            m_key = QSslKey(key.readAll(), QSsl::Rsa);
        }
    }

    QString folderAddress() const {
        return QStringLiteral("https://127.0.0.1:%1/classes/programs/").arg(serverPort());
    }

    void reset() {
        m_routes.clear();
        m_redirects.clear();
        m_requests.clear();
        m_onRequest = nullptr;
        releaseHeld();
    }
    void route(const QByteArray &fileName, const Route &response) {
        m_routes.insert("/classes/programs/" + fileName, response);
    }
    // Answers a request for one file of the web folder with a permanent redirect to another.
    void redirect(const QByteArray &fileName, const QByteArray &toFileName) {
        m_redirects.insert("/classes/programs/" + fileName, folderAddress().toUtf8() + toFileName);
    }
    int requests(const QByteArray &fileName) const {
        return m_requests.value("/classes/programs/" + fileName);
    }
    // Called with the file name of each request under the web folder once it has arrived, before
    // it is answered.
    void onRequest(std::function<void(const QByteArray &fileName)> hook) {
        m_onRequest = std::move(hook);
    }
    int heldResponses() const { return int(m_held.size()); }
    int openConnections() const { return m_open; }

    // Sends the rest of every held response.
    void releaseHeld() {
        for (const Held &held : std::as_const(m_held)) {
            if (held.socket) {
                held.socket->write(held.rest);
                held.socket->disconnectFromHost();
            }
        }
        m_held.clear();
    }

protected:
    void incomingConnection(qintptr descriptor) override {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        ++m_open;
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        socket->setPeerVerifyMode(QSslSocket::VerifyNone);
        connect(socket, &QSslSocket::disconnected, this, [this, socket] {
            --m_open;
            socket->deleteLater();
        });
        connect(socket, &QSslSocket::errorOccurred, socket,
                [socket](QAbstractSocket::SocketError) { socket->abort(); });
        connect(socket, &QSslSocket::readyRead, this, [this, socket] { serve(socket); });
        socket->startServerEncryption();
    }

private:
    struct Held {
        QPointer<QSslSocket> socket;
        QByteArray rest;
    };

    void serve(QSslSocket *socket) {
        QByteArray &request = m_pending[socket];
        request += socket->readAll();
        const qsizetype headerEnd = request.indexOf("\r\n\r\n");
        if (headerEnd < 0) return;
        const QList<QByteArray> requestLine = request.left(request.indexOf("\r\n")).split(' ');
        m_pending.remove(socket);
        const QByteArray path = requestLine.value(1);
        ++m_requests[path];
        const QByteArray folder = "/classes/programs/";
        if (m_onRequest && path.startsWith(folder)) m_onRequest(path.mid(folder.size()));

        if (m_redirects.contains(path)) {
            socket->write("HTTP/1.1 301 Moved Permanently\r\nConnection: close\r\nLocation: " +
                          m_redirects.value(path) + "\r\nContent-Length: 0\r\n\r\n");
            socket->disconnectFromHost();
            return;
        }
        const Route response = m_routes.value(path, Route{404, "Not Found", "<p>missing</p>"});
        if (response.ending == Ending::NoAnswer) return;
        QByteArray head = "HTTP/1.1 " + QByteArray::number(response.status) + ' ' +
                          response.reason + "\r\nConnection: close\r\n";
        if (response.announceLength)
            head += "Content-Length: " + QByteArray::number(response.body.size()) + "\r\n";
        head += "\r\n";

        const qsizetype half = response.body.size() / 2;
        switch (response.ending) {
        case Ending::Complete:
            socket->write(head + response.body);
            socket->disconnectFromHost();
            break;
        case Ending::CutMidBody:
            socket->write(head + response.body.left(half));
            socket->disconnectFromHost();
            break;
        case Ending::HoldMidBody:
            socket->write(head + response.body.left(half));
            m_held.append({socket, response.body.mid(half)});
            break;
        case Ending::HoldWhole:
            m_held.append({socket, head + response.body});
            break;
        case Ending::NoAnswer:
            break;
        }
    }

    QSslCertificate m_certificate;
    QSslKey m_key;
    QHash<QByteArray, Route> m_routes;
    QHash<QByteArray, QByteArray> m_redirects;
    QHash<QByteArray, int> m_requests;
    QHash<QSslSocket *, QByteArray> m_pending;
    QList<Held> m_held;
    std::function<void(const QByteArray &)> m_onRequest;
    int m_open = 0;
};

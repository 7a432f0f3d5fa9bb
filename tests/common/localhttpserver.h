// A tiny HTTP/1.1 server on 127.0.0.1 for the portal tests: answers GET
// requests from a table of paths, records what it was asked, and can hold
// an answer back to test time limits. Nothing leaves the machine.
#pragma once

#include <QHash>
#include <QList>
#include <QPointer>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTimer>
#include <QUrl>

// Requests are served by signals on the thread that owns the server, so its event loop must run
// while a client waits. Bytes collect per socket until the blank line that ends the headers; the
// request is then logged and its path looked up among the routes to choose the answer, which
// closes the connection. The TLS subclass changes only the scheme and how a socket is made, and
// shares the rest.
class LocalHttpServer : public QTcpServer
{
public:
    struct Route {
        int status = 200;
        QByteArray body;
        int delayMs = 0;     // answer after this delay
        bool never = false;  // never answer
    };
    struct Request {
        QUrl url;
        QByteArray userAgent;
    };

    explicit LocalHttpServer(QObject *parent = nullptr) : QTcpServer(parent)
    {
        // Port 0 lets the system pick a free port, so base() has to be asked for the address after
        // this.
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this]() { onConnection(); });
    }

    QString base() const { return QStringLiteral("%1://127.0.0.1:%2").arg(m_scheme).arg(serverPort()); }

    // A second call for the same path replaces its route. The path is given without a query: "/a"
    // also answers "/a?x=1".
    void setRoute(const QString &path, int status, const QByteArray &body, int delayMs = 0)
    {
        Route r;
        r.status = status;
        r.body = body;
        r.delayMs = delayMs;
        m_routes.insert(path, r);
    }
    // The request is still recorded, but the connection stays open without an answer until the
    // client gives up.
    void setSilent(const QString &path)
    {
        Route r;
        r.never = true;
        m_routes.insert(path, r);
    }
    int countFor(const QString &path) const
    {
        int n = 0;
        for (const Request &r : m_requests)
            if (r.url.path() == path)
                ++n;
        return n;
    }

    QList<Request> m_requests;

private:
    void onConnection()
    {
        while (QTcpSocket *socket = nextPendingConnection()) {
            connect(socket, &QTcpSocket::readyRead, this, [this, socket]() { onRead(socket); });
            connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        }
    }

    void onRead(QTcpSocket *socket)
    {
        // The headers may arrive in several reads, so the partial text is kept until "\r\n\r\n" is
        // found.
        QByteArray &buffer = m_buffers[socket];
        buffer += socket->readAll();
        const int end = buffer.indexOf("\r\n\r\n");
        if (end < 0)
            return;
        const QList<QByteArray> lines = buffer.left(end).split('\n');
        m_buffers.remove(socket);
        // "GET /a?x=1 HTTP/1.1" gives "/a?x=1" as its second part; value() yields an empty array
        // when a part is absent.
        const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
        Request request;
        request.url = QUrl(base() + QString::fromLatin1(first.value(1)));
        for (const QByteArray &line : lines) {
            if (line.toLower().startsWith("user-agent:"))
                request.userAgent = line.mid(11).trimmed();
        }
        // Recorded before the lookup, so countFor() also counts paths that get a 404 or no answer.
        m_requests.append(request);

        Route route;
        route.status = 404;
        route.body = "not here";
        const auto it = m_routes.constFind(request.url.path());
        if (it != m_routes.constEnd())
            route = it.value();
        if (route.never)
            return;
        // The client may hang up during the delay, which deletes the socket. The route is captured
        // by value, so a later setRoute() does not alter a pending answer.
        QPointer<QTcpSocket> guard(socket);
        auto answer = [guard, route]() {
            if (!guard)
                return;
            QByteArray response = "HTTP/1.1 " + QByteArray::number(route.status)
                                  + (route.status == 200 ? " OK" : " Error") + "\r\nContent-Length: "
                                  + QByteArray::number(route.body.size())
                                  + "\r\nConnection: close\r\n\r\n" + route.body;
            guard->write(response);
            // Bytes still waiting are written before the connection closes.
            guard->disconnectFromHost();
        };
        if (route.delayMs > 0)
            QTimer::singleShot(route.delayMs, socket, answer);
        else
            answer();
    }

    QHash<QString, Route> m_routes;
    QHash<QTcpSocket *, QByteArray> m_buffers;

protected:
    QString m_scheme = QStringLiteral("http");
};

// The same server over TLS with the certificate and key given (a test
// makes its own, and its client trusts it).
class LocalHttpsServer : public LocalHttpServer
{
public:
    LocalHttpsServer(const QSslCertificate &certificate, const QSslKey &key, QObject *parent = nullptr)
        : LocalHttpServer(parent)
        , m_certificate(certificate)
        , m_key(key)
    {
        m_scheme = QStringLiteral("https");
    }

protected:
    // The socket must be queued with addPendingConnection(), or onConnection() would find none.
    // After the handshake readyRead delivers decrypted bytes, so onRead() serves both schemes.
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QSslSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        socket->setLocalCertificate(m_certificate);
        socket->setPrivateKey(m_key);
        addPendingConnection(socket);
        socket->startServerEncryption();
    }

private:
    QSslCertificate m_certificate;
    QSslKey m_key;
};

/*
 * Serves HTTP to a client under test and keeps what that client sent. The constructor starts
 * listening, so `origin()` is usable at once. Bytes gather per connection until `parse()` finds a
 * complete request, which is then logged and given to `answer()`; that looks up the route, builds
 * the reply and sends it now or after a delay. Everything runs in socket and timer callbacks, so
 * the event loop has to turn for a reply to go out, and a route must be registered before its
 * request arrives.
 */
#pragma once

#include <QByteArray>
#include <QElapsedTimer>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace TestSupport {

// One request as the server received it.
struct RecordedRequest {
    QByteArray method;
    QByteArray target; // path and query, exactly as sent
    QByteArray path;
    QByteArray query;
    QList<QPair<QByteArray, QByteArray>> headers;
    QByteArray body;

    bool hasHeader(const QByteArray& name) const
    {
        // Names compare without regard to case, as HTTP requires.
        for (const auto& header : headers) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }

    QByteArray header(const QByteArray& name) const
    {
        for (const auto& header : headers) {
            if (header.first.compare(name, Qt::CaseInsensitive) == 0)
                return header.second;
        }
        // An absent header and one with an empty value look the same here; `hasHeader()` tells
        // them apart.
        return {};
    }
};

// What a route answers. `delayMs` holds the reply back, to outlast a client's time-out.
struct CannedReply {
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json";
    QList<QPair<QByteArray, QByteArray>> headers;
    int delayMs = 0;

    // The values fill the fields in declaration order, so reordering the fields of this struct
    // means changing both factories.
    static CannedReply json(int status, const QByteArray& body) { return { status, body, "application/json", {}, 0 }; }
    static CannedReply html(int status)
    {
        return { status, "<html><body><h1>Internal Server Error</h1></body></html>", "text/html", {}, 0 };
    }
};

// A small HTTP/1.1 server on 127.0.0.1 for tests: it answers each route (method and path,
// query ignored) with a canned reply or a handler's reply, answers 404 elsewhere, records every
// request, and closes each connection after its reply.
class LoopbackHttpServer {
public:
    using Handler = std::function<CannedReply(const RecordedRequest&)>;

    LoopbackHttpServer()
    {
        // The lambda holds `this`, so the server must stay at one address; its QTcpServer member
        // already rules out copying and moving. The loop takes all connections pending at that
        // moment.
        QObject::connect(&m_server, &QTcpServer::newConnection, &m_server, [this] {
            while (QTcpSocket* socket = m_server.nextPendingConnection())
                accept(socket);
        });
        // Port 0 lets the system pick a free port, so test programs running side by side do not
        // collide.
        if (!m_server.listen(QHostAddress::LocalHost, 0))
            qFatal("The loopback test server cannot listen: %s", qPrintable(m_server.errorString()));
    }

    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort()); }
    quint16 port() const { return m_server.serverPort(); }

    void route(const QByteArray& method, const QByteArray& path, CannedReply reply)
    {
        // The key is method, space, path, such as "POST /api/auth/login". Registering the same
        // pair again replaces the earlier reply, which lets a test change an answer midway.
        m_routes.insert(method + ' ' + path, [reply](const RecordedRequest&) { return reply; });
    }

    void route(const QByteArray& method, const QByteArray& path, Handler handler)
    {
        m_routes.insert(method + ' ' + path, std::move(handler));
    }

    const QList<RecordedRequest>& requests() const { return m_requests; }
    void clearRequests() { m_requests.clear(); }

    int count(const QByteArray& method, const QByteArray& path) const
    {
        int n = 0;
        for (const RecordedRequest& request : m_requests)
            n += request.method == method && request.path == path ? 1 : 0;
        return n;
    }

    // Keeps the event loop turning until `n` requests have arrived.
    bool waitForRequests(int n, int timeoutMs = 5000) const
    {
        // Counts from the last `clearRequests()`. Returns at once if enough are there already, and
        // false when the time runs out.
        return QTest::qWaitFor([&] { return m_requests.size() >= n; }, timeoutMs);
    }

    // Stops accepting connections; later requests fail to connect.
    void close() { m_server.close(); }

private:
    struct Connection {
        QByteArray buffer;
        bool answered = false;
    };

    void accept(QTcpSocket* socket)
    {
        // Shared with the lambda below, so the buffer lives as long as the socket's signal
        // connection.
        auto connection = std::make_shared<Connection>();
        QObject::connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QTcpSocket::readyRead, socket, [this, socket, connection] {
            connection->buffer += socket->readAll();
            // Later bytes are read but ignored: one connection gets one reply, even while a
            // delayed one is pending.
            if (connection->answered)
                return;
            std::optional<RecordedRequest> request = parse(connection->buffer);
            if (!request)
                return;
            connection->answered = true;
            // Logged before the handler runs, so a handler that calls `count()` sees its own
            // request included.
            m_requests.append(*request);
            answer(socket, *request);
        });
    }

    static std::optional<RecordedRequest> parse(const QByteArray& buffer)
    {
        // Each call parses the whole buffer from the start; no result means that the caller waits
        // for more bytes.
        const qsizetype headerEnd = buffer.indexOf("\r\n\r\n");
        if (headerEnd < 0)
            return std::nullopt;
        // Splitting at the line feed leaves a carriage return on each line, which `trimmed()`
        // removes.
        const QList<QByteArray> lines = buffer.left(headerEnd).split('\n');
        const QList<QByteArray> requestLine = lines.value(0).trimmed().split(' ');
        if (requestLine.size() < 3)
            return std::nullopt;
        RecordedRequest request;
        request.method = requestLine[0];
        request.target = requestLine[1];
        const qsizetype question = request.target.indexOf('?');
        // "/items?page=2" gives the path "/items" and the query "page=2".
        request.path = question < 0 ? request.target : request.target.left(question);
        request.query = question < 0 ? QByteArray() : request.target.mid(question + 1);
        qsizetype contentLength = 0;
        for (qsizetype i = 1; i < lines.size(); ++i) {
            const QByteArray line = lines[i].trimmed();
            const qsizetype colon = line.indexOf(':');
            if (colon <= 0)
                continue;
            const QByteArray name = line.left(colon).trimmed();
            const QByteArray value = line.mid(colon + 1).trimmed();
            request.headers.append({ name, value });
            if (name.compare("Content-Length", Qt::CaseInsensitive) == 0)
                contentLength = value.toLongLong();
        }
        // Skips the four bytes of the blank line. With `headerEnd` 60 and a Content-Length of 10,
        // the body starts at 64 and the request is complete at 74 bytes. Without that header the
        // length stays 0 and the body is empty.
        const qsizetype bodyStart = headerEnd + 4;
        if (buffer.size() - bodyStart < contentLength)
            return std::nullopt;
        request.body = buffer.mid(bodyStart, contentLength);
        return request;
    }

    void answer(QTcpSocket* socket, const RecordedRequest& request)
    {
        const auto handler = m_routes.constFind(request.method + ' ' + request.path);
        const CannedReply reply
            = handler != m_routes.cend() ? (*handler)(request) : CannedReply::json(404, R"({"detail":"Not Found"})");
        QByteArray bytes = "HTTP/1.1 " + QByteArray::number(reply.status) + ' ' + reasonPhrase(reply.status) + "\r\n";
        if (!reply.contentType.isEmpty())
            bytes += "Content-Type: " + reply.contentType + "\r\n";
        for (const auto& [name, value] : reply.headers)
            bytes += name + ": " + value + "\r\n";
        // The length comes from the body itself, so a canned reply need not list it among its
        // headers.
        bytes += "Content-Length: " + QByteArray::number(reply.body.size()) + "\r\nConnection: close\r\n\r\n";
        bytes += reply.body;

        // The client may disconnect during the delay, and the socket is then deleted; the guarded
        // pointer turns null instead of dangling.
        const QPointer<QTcpSocket> target(socket);
        auto send = [target, bytes] {
            if (!target || target->state() != QAbstractSocket::ConnectedState)
                return; // the client gave up first
            target->write(bytes);
            // Closes only after the written bytes have gone out.
            target->disconnectFromHost();
        };
        if (reply.delayMs > 0)
            QTimer::singleShot(reply.delayMs, socket, send);
        else
            send();
    }

    static QByteArray reasonPhrase(int status)
    {
        switch (status) {
        case 200:
            return "OK";
        case 201:
            return "Created";
        case 302:
            return "Found";
        case 307:
            return "Temporary Redirect";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 403:
            return "Forbidden";
        case 404:
            return "Not Found";
        case 500:
            return "Internal Server Error";
        default:
            // Any other code still gets a well-formed status line.
            return "Status";
        }
    }

    QTcpServer m_server;
    QHash<QByteArray, Handler> m_routes;
    QList<RecordedRequest> m_requests;
};

// A port on 127.0.0.1 where nothing listens: a server that was opened and closed again.
inline QString unreachableOrigin()
{
    QTcpServer server;
    server.listen(QHostAddress::LocalHost, 0);
    // Read before closing, because a server that is not listening reports port 0.
    const quint16 port = server.serverPort();
    server.close();
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

} // namespace TestSupport

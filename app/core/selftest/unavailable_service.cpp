/*
 * A minimal HTTP server that waits for a request's head, sends one fixed 503 reply and closes the
 * connection. It listens from construction on, and the state of each connection lives and dies
 * with its socket.
 */
#include "core/selftest/unavailable_service.h"

#include <QHostAddress>
#include <QTcpSocket>
#include <memory>

namespace {

QByteArray unavailableReply()
{
    const QByteArray body = R"({"detail":"The service is not available in a self-test"})";
    return "HTTP/1.1 503 Service Unavailable\r\nContent-Type: application/json\r\nContent-Length: "
        + QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

} // namespace

UnavailableService::UnavailableService(QObject* parent)
    : QObject(parent)
{
    connect(&m_server, &QTcpServer::newConnection, this, [this] {
        // Empties the whole queue, so that connections arriving together are all answered.
        while (QTcpSocket* socket = m_server.nextPendingConnection())
            answer(socket);
    });
    // Port 0 lets the system choose a free port, which origin() reads back.
    m_server.listen(QHostAddress::LocalHost, 0);
}

QString UnavailableService::origin() const
{
    return QStringLiteral("http://127.0.0.1:%1").arg(m_server.serverPort());
}

// Answers once the request's head has arrived; its body, if any, is read and dropped.
void UnavailableService::answer(QTcpSocket* socket)
{
    auto received = std::make_shared<QByteArray>();
    connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QTcpSocket::readyRead, socket, [socket, received] {
        // The reply has already gone out, so whatever still arrives is dropped.
        if (received->contains("\r\n\r\n")) {
            socket->readAll();
            return;
        }
        received->append(socket->readAll());
        if (!received->contains("\r\n\r\n"))
            return;
        socket->write(unavailableReply());
        // Closes only after the pending reply has been written.
        socket->disconnectFromHost();
    });
}

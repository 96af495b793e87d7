#pragma once

#include <QByteArray>
#include <QCoroTask>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QUrl>
#include <chrono>
#include <optional>

// Sends one request to the remote service and waits for its complete reply, with a time-out on
// the whole exchange (our own timer: Qt's transfer time-out only measures silence). Redirects
// never leave the origin, TLS errors are never ignored, and a reply body above a sane size is
// refused, so nothing sent for the service reaches another host and no reply can flood memory.
class ServiceHttp {
public:
    using Headers = QList<QPair<QByteArray, QByteArray>>;

    struct Reply {
        // False when no complete HTTP reply came back: no connection, name, TLS or redirect
        // failure, a reply cut short, or the time-out.
        bool completed = false;
        int status = 0;
        QByteArray body;
        QByteArray contentType;

        // The body as UTF-8: decoded from the character set that Content-Type names, UTF-8 when
        // it names none. None when that character set is unknown or the bytes do not fit it.
        std::optional<QByteArray> utf8Body() const;
    };

    static constexpr qint64 maxBodyBytes = 16 * 1024 * 1024;

    // `origin` is an origin accepted by ServiceOrigin::parse (this throws otherwise).
    ServiceHttp(const QString& origin, std::chrono::milliseconds timeout);
    ServiceHttp(const ServiceHttp&) = delete;
    ServiceHttp& operator=(const ServiceHttp&) = delete;

    // `pathAndQuery` starts with "/" and is already percent-encoded. A POST without `body` sends
    // an empty one.
    QCoro::Task<Reply> send(QByteArray method, QByteArray pathAndQuery, Headers headers = {},
        std::optional<QByteArray> body = std::nullopt);

    QUrl origin() const { return m_origin; }
    std::chrono::milliseconds timeout() const { return m_timeout; }

private:
    QUrl m_origin;
    std::chrono::milliseconds m_timeout;
    // One long-lived manager: QCoro 0.8 misbehaves with short-lived ones.
    QNetworkAccessManager m_manager;
};

/*
 * Runs one HTTP exchange under a fixed origin and reports it as a Reply. send builds and checks
 * the URL, starts the request, then waits while a timer and a size check may abort it. Each
 * failure along the way returns the untouched Reply with `completed` false, so callers must look
 * at that flag before the status or body. Decoding is left to utf8Body, which works on the stored
 * bytes alone.
 */
#include "data/services/service_http.h"

#include "data/services/service_origin.h"

#include <QCoroNetworkReply>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTimer>
#include <memory>

namespace {

struct LaterDeleter {
    void operator()(QObject* object) const
    {
        // The coroutine can resume inside a signal of the very object it is about to release, so
        // deletion waits for the event loop.
        if (object)
            object->deleteLater();
    }
};

// Failures of the exchange itself, as opposed to an HTTP reply whose error status Qt also
// reports as an error (400 as an invalid operation, 401 as authentication required, …).
bool isTransportFailure(QNetworkReply::NetworkError error)
{
    switch (error) {
    // These values lie outside the two ranges below although an HTTP reply, such as a 400 or 407,
    // can cause them, so they are named one by one.
    case QNetworkReply::NoError:
    case QNetworkReply::ProtocolInvalidOperationError:
    case QNetworkReply::ProxyAuthenticationRequiredError:
        return false;
    default:
        break;
    }
    // Qt groups the error values by kind: a 404 falls in the content range and a 503 in the server
    // range. A refused connection falls in neither and counts as a transport failure.
    const bool contentError = error >= QNetworkReply::ContentAccessDenied && error <= QNetworkReply::UnknownContentError;
    const bool serverError = error >= QNetworkReply::InternalServerError && error <= QNetworkReply::UnknownServerError;
    return !contentError && !serverError;
}

QByteArray charsetOf(const QByteArray& contentType)
{
    // Quotes are optional: both charset=utf-8 and charset="utf-8" give "utf-8".
    static const QRegularExpression pattern(
        QStringLiteral(R"(;\s*charset\s*=\s*"?([^";\s]+))"), QRegularExpression::CaseInsensitiveOption);
    const auto match = pattern.match(QString::fromLatin1(contentType));
    return match.hasMatch() ? match.captured(1).toLatin1() : QByteArray();
}

} // namespace

std::optional<QByteArray> ServiceHttp::Reply::utf8Body() const
{
    const QByteArray charset = charsetOf(contentType);
    // Without a named character set the bytes go back unchecked; invalid UTF-8 is then left to the
    // JSON parser.
    if (charset.isEmpty())
        return body;
    QStringDecoder decoder(charset.constData());
    if (!decoder.isValid())
        return std::nullopt;
    // decode() does its work only on conversion to QString, so the explicit type is needed for
    // hasError() to have something to report.
    const QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return text.toUtf8();
}

ServiceHttp::ServiceHttp(const QString& origin, std::chrono::milliseconds timeout)
    : m_origin(ServiceOrigin::require(origin))
    , m_timeout(timeout)
{
}

QCoro::Task<ServiceHttp::Reply> ServiceHttp::send(
    QByteArray method, QByteArray pathAndQuery, Headers headers, std::optional<QByteArray> body)
{
    // The path is used as encoded, so "%40" in an e-mail segment stays "%40".
    const QUrl url = QUrl::fromEncoded(m_origin.toEncoded() + pathAndQuery, QUrl::StrictMode);
    Reply result;
    // Text appended to the origin could change its port or host: ":81/x" without a leading slash
    // would be read as port 81. The comparison works because m_origin holds no path.
    if (!url.isValid() || url.adjusted(QUrl::RemovePath | QUrl::RemoveQuery) != m_origin)
        co_return result;

    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    for (const auto& [name, value] : headers)
        request.setRawHeader(name, value);

    QNetworkReply* raw = nullptr;
    // A GET ignores `body`. Verbs other than GET and POST, such as PATCH, go out as custom
    // requests, with or without a body.
    if (method == "GET")
        raw = m_manager.get(request);
    else if (method == "POST")
        raw = m_manager.post(request, body.value_or(QByteArray()));
    else if (body)
        raw = m_manager.sendCustomRequest(request, method, *body);
    else
        raw = m_manager.sendCustomRequest(request, method);
    std::unique_ptr<QNetworkReply, LaterDeleter> reply(raw);

    // The time-out only marks the exchange as failed and asks for an abort on the next turn of
    // the event loop, so this coroutine never resumes inside the timer's own signal.
    bool timedOut = false;
    bool tooLarge = false;
    std::unique_ptr<QTimer, LaterDeleter> timer(new QTimer);
    timer->setSingleShot(true);
    QObject::connect(timer.get(), &QTimer::timeout, raw, [raw, &timedOut] {
        timedOut = true;
        QMetaObject::invokeMethod(raw, &QNetworkReply::abort, Qt::QueuedConnection);
    });
    const auto progress
        = QObject::connect(raw, &QNetworkReply::downloadProgress, raw, [raw, &tooLarge](qint64 got, qint64 total) {
              // `total` is -1 while the length is unknown, so `got` has to be checked too. A
              // declared length of 20 MiB exceeds the 16 MiB limit at the first report. The flag
              // prevents a second abort from being queued.
              if (!tooLarge && (got > maxBodyBytes || total > maxBodyBytes)) {
                  tooLarge = true;
                  QMetaObject::invokeMethod(raw, &QNetworkReply::abort, Qt::QueuedConnection);
              }
          });
    timer->start(m_timeout);

    if (!raw->isFinished())
        co_await raw;
    timer->stop();
    // Both handlers write to locals of this coroutine, while the timer and reply live on until
    // their deferred deletion. The connections must be cut before the frame ends.
    timer->disconnect();
    QObject::disconnect(progress);

    // The flags count beside the error because the reply may finish between the time-out and its
    // queued abort.
    if (timedOut || tooLarge || isTransportFailure(raw->error()))
        co_return result;
    const QVariant status = raw->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        co_return result;
    // Set only after the checks above, so a 404 also arrives here and keeps its body.
    result.completed = true;
    result.status = status.toInt();
    result.body = raw->readAll();
    result.contentType = raw->rawHeader("Content-Type");
    co_return result;
}

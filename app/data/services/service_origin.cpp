/*
 * Decides which address may serve as the service origin and reduces it to scheme, host and port.
 * parse answers a refusal with none, and require turns that into an exception.
 */
#include "data/services/service_origin.h"

#include <stdexcept>

namespace ServiceOrigin {

bool isLoopbackHost(const QString& host)
{
    return host == QLatin1String("127.0.0.1") || host == QLatin1String("::1")
        || host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0;
}

std::optional<QUrl> parse(const QString& origin)
{
    QUrl url(origin, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty() || !url.userInfo().isEmpty() || url.hasQuery() || url.hasFragment())
        return std::nullopt;
    if (!url.path().isEmpty() && url.path() != QLatin1String("/"))
        return std::nullopt;
    const QString scheme = url.scheme();
    if (scheme != QLatin1String("https") && !(scheme == QLatin1String("http") && isLoopbackHost(url.host())))
        return std::nullopt;
    // Dropping a lone "/" lets callers append paths that begin with a slash.
    url.setPath(QString());
    return url;
}

QUrl require(const QString& origin)
{
    if (auto url = parse(origin))
        return *url;
    throw std::invalid_argument("the service origin must be https (or http on a loopback host): " + origin.toStdString());
}

} // namespace ServiceOrigin

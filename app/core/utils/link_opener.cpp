#include "core/utils/link_opener.h"

#include <QDesktopServices>

std::optional<QUrl> LinkOpener::openableUrl(const QString& url)
{
    // Tolerant, as a browser is: a stored file name may hold a space, which goes out as %20.
    const QUrl parsed(url, QUrl::TolerantMode);
    if (!parsed.isValid() || parsed.host().isEmpty())
        return std::nullopt;
    if (parsed.scheme() != QLatin1String("https") && parsed.scheme() != QLatin1String("http"))
        return std::nullopt;
    return parsed;
}

QCoro::Task<bool> LinkOpener::openLink(QString url)
{
    const std::optional<QUrl> parsed = openableUrl(url);
    if (!parsed)
        co_return false;
    co_return co_await handOver(*parsed);
}

QCoro::Task<bool> DesktopLinkOpener::handOver(QUrl url)
{
    co_return QDesktopServices::openUrl(url);
}

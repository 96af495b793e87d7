/*
 * Asks the download service for the version file and passes the reply to offeredUpdate, which
 * decides whether there is an update. check() wraps fetch() and turns its exceptions into an empty
 * result. One shared checker, made on first use or supplied through setStandard(), is deleted by a
 * Qt post routine.
 */
#include "core/services/update_checker.h"

#include "app_settings.h"
#include "core/utils/clock.h"
#include "data/log_categories.h"

#include <QCoreApplication>

UpdateChecker::UpdateChecker(
    const QString& serviceOrigin, const Clock& clock, QString productVersion, std::chrono::milliseconds timeout)
    : m_http(serviceOrigin, timeout)
    , m_clock(clock)
    , m_productVersion(std::move(productVersion))
{
}

namespace {

UpdateChecker* standardChecker = nullptr;

void releaseStandardChecker()
{
    delete standardChecker;
    standardChecker = nullptr;
}

} // namespace

void UpdateChecker::setStandard(std::unique_ptr<UpdateChecker> checker)
{
    // A filled slot already has its post routine registered, so replacing the checker needs no
    // second one.
    if (!standardChecker)
        qAddPostRoutine(releaseStandardChecker);
    delete standardChecker;
    standardChecker = checker.release();
}

UpdateChecker& UpdateChecker::standard()
{
    if (!standardChecker) {
        standardChecker = new UpdateChecker(QString::fromUtf8(AppSettings::serviceOrigin), Clock::system(),
            QString::fromUtf8(AppSettings::productVersion));
        qAddPostRoutine(releaseStandardChecker);
    }
    return *standardChecker;
}

qint64 UpdateChecker::runningBuildNumber(const QString& productVersion)
{
    const QStringList parts = productVersion.split(QLatin1Char('+'));
    if (parts.size() < 2)
        return 0;
    bool ok = false;
    const qint64 number = parts[1].toLongLong(&ok, 10);
    // A suffix that is not a number, as in "1.0.18+beta", gives 0, so any positive build number in
    // the file counts as higher.
    return ok ? number : 0;
}

QCoro::Task<std::optional<AvailableUpdate>> UpdateChecker::check()
{
    try {
        co_return co_await fetch();
    } catch (const std::exception& error) {
        qCDebug(lcService, "Update check: %s", error.what());
        co_return std::nullopt;
    }
}

QCoro::Task<std::optional<AvailableUpdate>> UpdateChecker::fetch()
{
    const qint64 running = runningBuildNumber(m_productVersion);
    // A fresh value for every check, so that no cache on the way answers for the file.
    const qint64 cacheValue = std::max(m_clock.now().toMSecsSinceEpoch(), m_lastCacheValue + 1);
    // Remembering the value keeps the next one higher even within the same millisecond or after
    // the clock steps back: 5000 first, then 5001 if the clock still says 5000.
    m_lastCacheValue = cacheValue;
    QCoro::Task<ServiceHttp::Reply> sending
        = m_http.send("GET", "/downloads/version.json?cache=" + QByteArray::number(cacheValue));
    const ServiceHttp::Reply reply = co_await std::move(sending);
    co_return offeredUpdate(reply, running);
}

/*
 * Offers pages one shared link opener, awaited or fire-and-forget; a refused address comes back as
 * false rather than as an exception, so the fire-and-forget form logs nothing for it.
 */
#include "core/utils/external_links.h"

#include "core/utils/detached_task.h"

#include <QCoreApplication>
#include <QJSEngine>

ExternalLinks::ExternalLinks(std::shared_ptr<LinkOpener> opener, QObject* parent)
    : QObject(parent)
    , m_opener(std::move(opener))
{
}

ExternalLinks* ExternalLinks::instance()
{
    // The application becomes the parent, so it has to exist before the first call.
    static ExternalLinks* links = new ExternalLinks(std::make_shared<DesktopLinkOpener>(), QCoreApplication::instance());
    return links;
}

ExternalLinks* ExternalLinks::create(QQmlEngine*, QJSEngine*)
{
    ExternalLinks* links = instance();
    // The application owns the instance, so the QML engine must not delete it.
    QJSEngine::setObjectOwnership(links, QJSEngine::CppOwnership);
    return links;
}

QCoro::Task<bool> ExternalLinks::openLink(QString url)
{
    // The opener is held for the whole wait, even if another one is put in place meanwhile.
    const std::shared_ptr<LinkOpener> opener = m_opener;
    QCoro::Task<bool> opening = opener->openLink(std::move(url));
    co_return co_await std::move(opening);
}

QCoro::QmlTask ExternalLinks::openLinkTask(const QString& url)
{
    return openLink(url);
}

void ExternalLinks::runOpenLink(const QString& url)
{
    // The task goes in as a parameter, which the coroutine keeps; a capture would die with the
    // temporary lambda while the wait still runs.
    runDetached([](QCoro::Task<bool> opening) -> QCoro::Task<void> { co_await std::move(opening); }(openLink(url)),
        "Opening a link");
}

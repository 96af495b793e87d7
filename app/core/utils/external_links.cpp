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
    static ExternalLinks* links = new ExternalLinks(std::make_shared<DesktopLinkOpener>(), QCoreApplication::instance());
    return links;
}

ExternalLinks* ExternalLinks::create(QQmlEngine*, QJSEngine*)
{
    ExternalLinks* links = instance();
    QJSEngine::setObjectOwnership(links, QJSEngine::CppOwnership);
    return links;
}

QCoro::QmlTask ExternalLinks::openLinkTask(const QString& url)
{
    // The opener is held for the whole wait, even if another one is put in place meanwhile.
    return [](std::shared_ptr<LinkOpener> opener, QString address) -> QCoro::Task<bool> {
        co_return co_await opener->openLink(address);
    }(m_opener, url);
}

void ExternalLinks::runOpenLink(const QString& url)
{
    runDetached([](std::shared_ptr<LinkOpener> opener,
                    QString address) -> QCoro::Task<void> { co_await opener->openLink(address); }(m_opener, url),
        "Opening a link");
}

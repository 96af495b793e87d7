/*
 * Holds the theme mode in memory and mirrors it in the progress repository. The first instance()
 * call starts load() without waiting, so the mode begins as Light and may change when the stored
 * flag arrives.
 */
#include "core/providers/theme_provider.h"

#include "core/di/service_locator.h"
#include "core/utils/detached_task.h"
#include "data/datasources/local/account_progress_repository.h"
#include "data/repositories/user_progress_repository.h"

#include <QCoreApplication>
#include <QJSEngine>

ThemeProvider::ThemeProvider(UserProgressRepository& repository, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
{
}

ThemeProvider* ThemeProvider::instance()
{
    static ThemeProvider* provider = [] {
        auto* created = new ThemeProvider(ServiceLocator::userProgressRepository(), QCoreApplication::instance());
        runDetached(created->load(), "Reading the theme");
        return created;
    }();
    return provider;
}

ThemeProvider* ThemeProvider::create(QQmlEngine*, QJSEngine*)
{
    ThemeProvider* provider = instance();
    QJSEngine::setObjectOwnership(provider, QJSEngine::CppOwnership);
    return provider;
}

QCoro::Task<void> ThemeProvider::load()
{
    // If the read throws, the mode stays as it was and no signal is sent.
    const bool dark = co_await m_repository.getDarkMode();
    m_mode = dark ? Mode::Dark : Mode::Light;
    emit darkChanged();
}

QCoro::Task<void> ThemeProvider::toggle()
{
    m_mode = isDark() ? Mode::Light : Mode::Dark;
    emit darkChanged();
    // isDark() is evaluated after the flip, so the new mode is stored. A failed write does not
    // turn the visible theme back.
    co_await m_repository.setDarkMode(isDark());
}

void ThemeProvider::runToggle()
{
    runDetached(toggle(), "Storing the theme");
}

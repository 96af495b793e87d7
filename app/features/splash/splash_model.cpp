#include "features/splash/splash_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/detached_task.h"
#include "data/log_categories.h"

#include <QCoroTimer>
#include <QPointer>

SplashModel::SplashModel(QObject* parent)
    : SplashModel(*AuthProvider::instance(), [](std::chrono::milliseconds wait) { return QCoro::sleepFor(wait); }, parent)
{
}

SplashModel::SplashModel(AuthProvider& auth, Delay delay, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
    , m_delay(std::move(delay))
{
}

void SplashModel::start()
{
    if (m_started)
        return;
    m_started = true;
    runDetached(decide(), "Deciding the first page");
}

QCoro::Task<void> SplashModel::decide()
{
    QPointer<SplashModel> self(this);
    AuthProvider& auth = m_auth;
    // Both run from here on; the order of the two waits below does not matter.
    QCoro::Task<void> minimum = m_delay(minimumShow);
    QCoro::Task<void> restore = auth.restoreSession();
    co_await std::move(minimum);
    try {
        co_await std::move(restore);
    } catch (const std::exception& error) {
        // Whatever kept the restore from running, the splash still leaves: to sign-in.
        qCWarning(lcSession, "The session could not be restored: %s", error.what());
    }
    if (!self)
        co_return;
    emit self->decided(auth.isSignedIn());
}

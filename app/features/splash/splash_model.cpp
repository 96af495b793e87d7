#include "features/splash/splash_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "data/log_categories.h"

#include <QCoroTimer>
#include <QPointer>

namespace {

// The log keeps what went wrong, not the words a page would show.
QString technicalText(const std::exception& error)
{
    return QString::fromUtf8(error.what());
}

} // namespace

SplashModel::SplashModel(QObject* parent)
    : SplashModel(
        *AuthProvider::instance(), [](std::chrono::milliseconds wait) { return QCoro::sleepFor(wait); }, parent)
{
}

SplashModel::SplashModel(AuthProvider& auth, Delay delay, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
    , m_delay(std::move(delay))
{
}

void SplashModel::runDecide()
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
    QCoro::Task<Outcome<void>> restoring = attempt(auth.restoreSession(), &technicalText);
    co_await std::move(minimum);
    const Outcome<void> restored = co_await std::move(restoring);
    // Whatever kept the restore from running, the splash still leaves: to sign-in.
    if (!restored.succeeded())
        qCWarning(lcSession, "The session could not be restored: %s", qPrintable(restored.failure));
    if (!self)
        co_return;
    emit self->decided(auth.isSignedIn());
}

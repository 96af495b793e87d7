#include "features/auth/sign_in_completion.h"

#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "data/log_categories.h"

QCoro::Task<Outcome<void>> completeSignIn(QCoro::Task<void> signingIn, AuthProvider& auth, UserProgressProvider& progress)
{
    QCoro::Task<Outcome<void>> trying = attempt(std::move(signingIn));
    const Outcome<void> outcome = co_await std::move(trying);
    if (!outcome.succeeded())
        co_return outcome;
    try {
        QCoro::Task<void> storing = progress.setDisplayName(auth.displayName());
        co_await std::move(storing);
    } catch (const std::exception& error) {
        qCWarning(lcSession, "The display name was not stored: %s", error.what());
    }
    co_return outcome;
}

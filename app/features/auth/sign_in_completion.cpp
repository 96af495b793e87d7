#include "features/auth/sign_in_completion.h"

#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/failure_text.h"
#include "data/log_categories.h"

QCoro::Task<std::optional<QString>> completeSignIn(QCoro::Task<void> signingIn, AuthProvider& auth,
    UserProgressProvider& progress)
{
    try {
        co_await std::move(signingIn);
    } catch (const std::exception& error) {
        const QString failure = failureText(error);
        co_return failure;
    }
    try {
        QCoro::Task<void> storing = progress.setDisplayName(auth.displayName());
        co_await std::move(storing);
    } catch (const std::exception& error) {
        qCWarning(lcSession, "The display name was not stored: %s", error.what());
    }
    co_return std::nullopt;
}

/*
 * Awaits a sign-in, turns an exception into an outcome, and after success copies the account's
 * display name into the progress provider. Both providers are held by reference across the waits
 * and must outlive the task.
 */
#include "features/auth/sign_in_completion.h"

#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/failure_text.h"
#include "data/log_categories.h"
#include "data/models/auth_api_exception.h"

QCoro::Task<SignInOutcome> completeSignIn(QCoro::Task<void> signingIn, AuthProvider& auth, UserProgressProvider& progress)
{
    SignInOutcome outcome;
    try {
        co_await std::move(signingIn);
        outcome.done = true;
    } catch (const std::exception& error) {
        outcome.failure = failureText(error);
        // Caught by reference, so the exception's real type is still there to test.
        outcome.unverified = dynamic_cast<const UnverifiedAccount*>(&error) != nullptr;
    }
    if (!outcome.succeeded())
        co_return outcome;
    // A separate try block: a failure here must not overwrite the finished outcome.
    try {
        QCoro::Task<void> storing = progress.setDisplayName(auth.displayName());
        co_await std::move(storing);
    } catch (const std::exception& error) {
        qCWarning(lcSession, "The display name was not stored: %s", error.what());
    }
    co_return outcome;
}

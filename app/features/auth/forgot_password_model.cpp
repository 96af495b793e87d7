/*
 * Turns one address into a request for a reset code. runSend() starts send() detached; send()
 * checks the trimmed address, awaits the provider and ends in an error text or the codeSent
 * signal. A flag kept beside the error lets setEmail() tell a complaint about the address from a
 * failed request.
 */
#include "features/auth/forgot_password_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "features/auth/auth_validation.h"

ForgotPasswordModel::ForgotPasswordModel(QObject* parent)
    : ForgotPasswordModel(*AuthProvider::instance(), parent)
{
}

ForgotPasswordModel::ForgotPasswordModel(AuthProvider& provider, QObject* parent)
    : QObject(parent)
    , m_provider(provider)
{
}

void ForgotPasswordModel::setEmail(const QString& email)
{
    if (!assignIfChanged(m_email, email))
        return;
    emit emailChanged();
    if (m_errorAboutTheAddress)
        setError({});
}

void ForgotPasswordModel::setError(const QString& error, bool aboutTheAddress)
{
    // Stored even when the text is unchanged, because setEmail() relies on the flag describing the
    // latest error.
    m_errorAboutTheAddress = aboutTheAddress;
    if (assignIfChanged(m_error, error))
        emit errorChanged();
}

void ForgotPasswordModel::runSend()
{
    runDetached(send(), "Requesting a reset code");
}

QCoro::Task<void> ForgotPasswordModel::send()
{
    if (m_busy)
        co_return;
    // This copy is checked, sent and emitted, so an edit during the wait cannot change which
    // address codeSent reports.
    const QString email = m_email.trimmed();
    if (const QString problem = AuthValidation::recoveryEmail(email); !problem.isEmpty()) {
        setError(problem, true);
        co_return;
    }

    setError({});
    BusyGuard busy(this, &ForgotPasswordModel::m_busy, &ForgotPasswordModel::busyChanged);
    QCoro::Task<Outcome<bool>> sending = attempt(m_provider.forgotPassword(email));
    const Outcome<bool> outcome = co_await std::move(sending);
    // The model may be destroyed during the wait, so no member is touched before this check.
    if (!busy.ownerAlive())
        co_return;
    busy.release();
    setError(outcome.failure);
    // Last: the page replaces itself on this signal.
    if (outcome.succeeded())
        emit codeSent(email, *outcome.value);
}

/*
 * Runs the sign-in form from typed fields to the signedIn signal. login() checks both fields,
 * hands the provider's task to completeSignIn() and maps the outcome onto the error, the
 * unverified address and the signal. Setters withdraw what an edit makes stale, and notifications
 * go out only when a value really changes.
 */
#include "features/auth/login_model.h"

#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "features/auth/auth_validation.h"
#include "features/auth/sign_in_completion.h"

LoginModel::LoginModel(QObject* parent)
    : LoginModel(*AuthProvider::instance(), *UserProgressProvider::instance(), parent)
{
}

LoginModel::LoginModel(AuthProvider& auth, UserProgressProvider& progress, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
    , m_progress(progress)
{
}

void LoginModel::setEmail(const QString& email)
{
    if (!assignIfChanged(m_email, email))
        return;
    emit emailChanged();
    if (assignIfChanged(m_emailMessage, QString()))
        emit emailMessageChanged();
    // An offer to verify belongs to the refused address, so any edit of the address drops it. The
    // error text stays, since only login() changes it.
    setUnverifiedEmail({});
}

void LoginModel::setPassword(const QString& password)
{
    if (!assignIfChanged(m_password, password))
        return;
    emit passwordChanged();
    if (assignIfChanged(m_passwordMessage, QString()))
        emit passwordMessageChanged();
}

void LoginModel::setObscured(bool obscured)
{
    if (assignIfChanged(m_obscured, obscured))
        emit obscuredChanged();
}

void LoginModel::setError(const QString& error)
{
    if (assignIfChanged(m_error, error))
        emit errorChanged();
}

void LoginModel::setUnverifiedEmail(const QString& email)
{
    if (assignIfChanged(m_unverifiedEmail, email))
        emit unverifiedEmailChanged();
}

void LoginModel::runLogin()
{
    runDetached(login(), "Signing in");
}

QCoro::Task<void> LoginModel::login()
{
    if (m_busy)
        co_return;
    // Both checks run before the decision to stop, so two bad fields show their messages together.
    if (assignIfChanged(m_emailMessage, AuthValidation::signInEmail(m_email)))
        emit emailMessageChanged();
    if (assignIfChanged(m_passwordMessage, AuthValidation::signInPassword(m_password)))
        emit passwordMessageChanged();
    if (!m_emailMessage.isEmpty() || !m_passwordMessage.isEmpty())
        co_return;

    setError({});
    setUnverifiedEmail({});
    BusyGuard busy(this, &LoginModel::m_busy, &LoginModel::busyChanged);
    // Kept for the whole try: m_email can be edited during the wait, and the result must be
    // matched against the address that was really sent.
    const QString email = m_email.trimmed();
    // The address goes trimmed, the password exactly as typed.
    QCoro::Task<void> signingIn = m_auth.login(email, m_password);
    QCoro::Task<SignInOutcome> completing = completeSignIn(std::move(signingIn), m_auth, m_progress);
    const SignInOutcome outcome = co_await std::move(completing);
    // Past this point members are used again, which is only possible while the model still exists.
    if (!busy.ownerAlive())
        co_return;
    busy.release();
    // On success `failure` is empty, so the error stays cleared.
    setError(outcome.failure);
    // Only while the address is still the one that was refused.
    if (outcome.unverified && m_email.trimmed() == email)
        setUnverifiedEmail(email);
    // Last: the page leaves on this signal.
    if (outcome.succeeded())
        emit signedIn();
}

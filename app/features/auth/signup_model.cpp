/*
 * Takes the sign-up form from its fields to a registered account. submit() first lets
 * checkFields() refresh the four messages, then awaits the provider and finishes with an error
 * text or accountCreated. Setters clear only their own field's message, so the other messages keep
 * the result of the last check until their fields are edited or the form is submitted again.
 */
#include "features/auth/signup_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "features/auth/auth_validation.h"
#include "features/auth/password_rules.h"

SignupModel::SignupModel(QObject* parent)
    : SignupModel(*AuthProvider::instance(), parent)
{
}

SignupModel::SignupModel(AuthProvider& auth, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
{
}

void SignupModel::setName(const QString& name)
{
    if (!assignIfChanged(m_name, name))
        return;
    emit nameChanged();
    if (assignIfChanged(m_nameMessage, QString()))
        emit nameMessageChanged();
}

void SignupModel::setEmail(const QString& email)
{
    if (!assignIfChanged(m_email, email))
        return;
    emit emailChanged();
    if (assignIfChanged(m_emailMessage, QString()))
        emit emailMessageChanged();
}

void SignupModel::setPassword(const QString& password)
{
    if (!assignIfChanged(m_password, password))
        return;
    emit passwordChanged();
    // A mismatch shown under the confirmation remains after this edit, even if the two passwords
    // now agree; the next submit() checks them again.
    if (assignIfChanged(m_passwordMessage, QString()))
        emit passwordMessageChanged();
}

void SignupModel::setConfirmation(const QString& confirmation)
{
    if (!assignIfChanged(m_confirmation, confirmation))
        return;
    emit confirmationChanged();
    if (assignIfChanged(m_confirmationMessage, QString()))
        emit confirmationMessageChanged();
}

void SignupModel::setObscured(bool obscured)
{
    if (assignIfChanged(m_obscured, obscured))
        emit obscuredChanged();
}

void SignupModel::setError(const QString& error)
{
    if (assignIfChanged(m_error, error))
        emit errorChanged();
}

bool SignupModel::checkFields()
{
    // All four checks run before the result is formed, so the user sees every problem at once.
    // Password "abc" with confirmation "abd" gives both the length message and the mismatch
    // message.
    if (assignIfChanged(m_nameMessage, AuthValidation::signUpName(m_name)))
        emit nameMessageChanged();
    if (assignIfChanged(m_emailMessage, AuthValidation::signUpEmail(m_email)))
        emit emailMessageChanged();
    if (assignIfChanged(m_passwordMessage, PasswordRules::newPassword(m_password)))
        emit passwordMessageChanged();
    if (assignIfChanged(m_confirmationMessage, PasswordRules::confirmation(m_password, m_confirmation)))
        emit confirmationMessageChanged();
    // Reads the messages just stored: an empty text is how a check reports an acceptable input.
    return m_nameMessage.isEmpty() && m_emailMessage.isEmpty() && m_passwordMessage.isEmpty()
        && m_confirmationMessage.isEmpty();
}

void SignupModel::runSubmit()
{
    runDetached(submit(), "Creating the account");
}

QCoro::Task<void> SignupModel::submit()
{
    // Busy is tested first, so a second submit during a request does not even refresh the
    // messages.
    if (m_busy || !checkFields())
        co_return;

    // The same trimmed address is registered and later emitted, whatever is typed during the wait.
    // The password is passed on untrimmed.
    const QString email = m_email.trimmed();
    setError({});
    BusyGuard busy(this, &SignupModel::m_busy, &SignupModel::busyChanged);
    QCoro::Task<Outcome<bool>> registering = attempt(m_auth.registerUser(m_name.trimmed(), email, m_password));
    const Outcome<bool> outcome = co_await std::move(registering);
    // The page may have gone while the request ran; the account may then exist without
    // accountCreated being emitted.
    if (!busy.ownerAlive())
        co_return;
    busy.release();
    setError(outcome.failure);
    // Last: the page replaces itself on this signal.
    if (outcome.succeeded())
        emit accountCreated(email, *outcome.value);
}

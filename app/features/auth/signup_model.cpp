#include "features/auth/signup_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/detached_task.h"
#include "core/utils/failure_text.h"
#include "features/auth/auth_validation.h"

#include <QPointer>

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
    if (assignIfChanged(m_name, name))
        emit changed();
}

void SignupModel::setEmail(const QString& email)
{
    if (assignIfChanged(m_email, email))
        emit changed();
}

void SignupModel::setPassword(const QString& password)
{
    if (assignIfChanged(m_password, password))
        emit changed();
}

void SignupModel::setConfirmation(const QString& confirmation)
{
    if (assignIfChanged(m_confirmation, confirmation))
        emit changed();
}

void SignupModel::setObscured(bool obscured)
{
    if (assignIfChanged(m_obscured, obscured))
        emit changed();
}

void SignupModel::submit()
{
    runDetached(runSubmit(), "Creating the account");
}

QCoro::Task<void> SignupModel::runSubmit()
{
    if (m_busy)
        co_return;
    m_nameMessage = AuthValidation::signUpName(m_name);
    m_emailMessage = AuthValidation::signUpEmail(m_email);
    m_passwordMessage = AuthValidation::signUpPassword(m_password);
    m_confirmationMessage = AuthValidation::signUpConfirmation(m_password, m_confirmation);
    if (!m_nameMessage.isEmpty() || !m_emailMessage.isEmpty() || !m_passwordMessage.isEmpty()
        || !m_confirmationMessage.isEmpty()) {
        emit changed();
        co_return;
    }

    QPointer<SignupModel> self(this);
    const QString email = m_email.trimmed();
    m_busy = true;
    m_error.clear();
    emit changed();
    QString failure;
    bool emailSent = false;
    bool created = false;
    try {
        QCoro::Task<bool> registering = m_auth.registerUser(m_name.trimmed(), email, m_password);
        emailSent = co_await std::move(registering);
        created = true;
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    m_busy = false;
    m_error = failure;
    emit changed();
    if (created)
        emit accountCreated(email, emailSent);
}

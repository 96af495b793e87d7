#include "features/auth/login_model.h"

#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/detached_task.h"
#include "features/auth/auth_validation.h"
#include "features/auth/sign_in_completion.h"

#include <QPointer>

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
    if (assignIfChanged(m_email, email))
        emit changed();
}

void LoginModel::setPassword(const QString& password)
{
    if (assignIfChanged(m_password, password))
        emit changed();
}

void LoginModel::setObscured(bool obscured)
{
    if (assignIfChanged(m_obscured, obscured))
        emit changed();
}

void LoginModel::login()
{
    runDetached(runLogin(), "Signing in");
}

QCoro::Task<void> LoginModel::runLogin()
{
    if (m_busy)
        co_return;
    m_emailMessage = AuthValidation::signInEmail(m_email);
    m_passwordMessage = AuthValidation::signInPassword(m_password);
    if (!m_emailMessage.isEmpty() || !m_passwordMessage.isEmpty()) {
        emit changed();
        co_return;
    }

    QPointer<LoginModel> self(this);
    AuthProvider& auth = m_auth;
    UserProgressProvider& progress = m_progress;
    m_busy = true;
    m_error.clear();
    emit changed();
    QCoro::Task<void> signingIn = auth.login(m_email.trimmed(), m_password);
    QCoro::Task<std::optional<QString>> completing = completeSignIn(std::move(signingIn), auth, progress);
    const std::optional<QString> failure = co_await std::move(completing);
    if (!self)
        co_return;
    m_busy = false;
    m_error = failure.value_or(QString());
    emit changed();
    if (!failure)
        emit signedIn();
}

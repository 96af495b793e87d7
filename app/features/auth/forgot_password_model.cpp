#include "features/auth/forgot_password_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/detached_task.h"
#include "core/utils/failure_text.h"
#include "features/auth/password_rules.h"

#include <QPointer>
#include <optional>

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
    if (assignIfChanged(m_email, email))
        emit changed();
}

void ForgotPasswordModel::submit()
{
    runDetached(send(), "Requesting a reset code");
}

QCoro::Task<void> ForgotPasswordModel::send()
{
    if (m_busy)
        co_return;
    const QString email = m_email.trimmed();
    if (const QString problem = PasswordRules::recoveryEmail(email); !problem.isEmpty()) {
        m_error = problem;
        emit changed();
        co_return;
    }

    QPointer<ForgotPasswordModel> self(this);
    m_busy = true;
    m_error.clear();
    emit changed();

    std::optional<bool> sent;
    QString failure;
    try {
        QCoro::Task<bool> sending = m_provider.forgotPassword(email);
        const bool got = co_await std::move(sending);
        sent = got;
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    m_busy = false;
    if (!sent)
        m_error = failure;
    emit changed();
    // Last: the page replaces itself on this signal.
    if (sent)
        emit codeSent(email, *sent);
}

#include "features/auth/reset_password_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/detached_task.h"
#include "core/utils/failure_text.h"
#include "features/auth/code_delivery_texts.h"
#include "features/auth/password_rules.h"

#include <QPointer>
#include <optional>

ResetPasswordModel::ResetPasswordModel(QObject* parent)
    : ResetPasswordModel(*AuthProvider::instance(), parent)
{
}

ResetPasswordModel::ResetPasswordModel(AuthProvider& provider, QObject* parent)
    : QObject(parent)
    , m_provider(provider)
{
}

void ResetPasswordModel::setEmail(const QString& email)
{
    if (assignIfChanged(m_email, email))
        emit changed();
}

void ResetPasswordModel::setEmailSent(bool sent)
{
    if (assignIfChanged(m_emailSent, sent))
        emit changed();
}

QString ResetPasswordModel::introLine() const
{
    return CodeDeliveryTexts::introLine(m_emailSent);
}

void ResetPasswordModel::setCode(const QString& code)
{
    if (assignIfChanged(m_code, code))
        emit changed();
}

void ResetPasswordModel::setNewPassword(const QString& password)
{
    if (assignIfChanged(m_newPassword, password))
        emit changed();
}

void ResetPasswordModel::setConfirmation(const QString& confirmation)
{
    if (assignIfChanged(m_confirmation, confirmation))
        emit changed();
}

void ResetPasswordModel::submit()
{
    runDetached(reset(), "Resetting the password");
}

void ResetPasswordModel::resend()
{
    runDetached(resendCode(), "Requesting another reset code");
}

QCoro::Task<void> ResetPasswordModel::reset()
{
    if (m_busy)
        co_return;
    if (const QString problem = PasswordRules::resetForm(m_code, m_newPassword, m_confirmation); !problem.isEmpty()) {
        m_error = problem;
        emit changed();
        co_return;
    }

    QPointer<ResetPasswordModel> self(this);
    m_busy = true;
    m_error.clear();
    emit changed();

    bool done = false;
    QString failure;
    try {
        // The password goes as typed: spaces are part of it.
        QCoro::Task<void> resetting = m_provider.resetPassword(m_code.trimmed(), m_email, m_newPassword);
        co_await std::move(resetting);
        done = true;
    } catch (const std::exception& error) {
        failure = failureText(error);
    }
    if (!self)
        co_return;
    m_busy = false;
    if (!done)
        m_error = failure;
    emit changed();
    // Last: the page leaves for the sign-in page on this signal.
    if (done)
        emit passwordReset(QStringLiteral("Password reset — log in with your new password."));
}

QCoro::Task<void> ResetPasswordModel::resendCode()
{
    if (m_resending)
        co_return;
    QPointer<ResetPasswordModel> self(this);
    const QString email = m_email;
    m_resending = true;
    emit changed();

    QString message;
    try {
        QCoro::Task<bool> sending = m_provider.forgotPassword(email);
        const bool sent = co_await std::move(sending);
        message = CodeDeliveryTexts::resentMessage(sent, email);
    } catch (const std::exception& error) {
        message = failureText(error);
    }
    if (!self)
        co_return;
    m_resending = false;
    emit changed();
    emit notice(message);
}

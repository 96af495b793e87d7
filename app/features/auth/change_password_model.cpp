#include "features/auth/change_password_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/detached_task.h"
#include "core/utils/failure_text.h"
#include "features/auth/password_rules.h"

#include <QPointer>

ChangePasswordModel::ChangePasswordModel(QObject* parent)
    : ChangePasswordModel(*AuthProvider::instance(), parent)
{
}

ChangePasswordModel::ChangePasswordModel(AuthProvider& provider, QObject* parent)
    : QObject(parent)
    , m_provider(provider)
{
}

void ChangePasswordModel::setCurrentPassword(const QString& password)
{
    if (assignIfChanged(m_currentPassword, password))
        emit changed();
}

void ChangePasswordModel::setNewPassword(const QString& password)
{
    if (assignIfChanged(m_newPassword, password))
        emit changed();
}

void ChangePasswordModel::setConfirmation(const QString& confirmation)
{
    if (assignIfChanged(m_confirmation, confirmation))
        emit changed();
}

void ChangePasswordModel::submit()
{
    runDetached(change(), "Changing the password");
}

void ChangePasswordModel::clearMessages()
{
    if (m_busy)
        return;
    m_currentPasswordMessage.clear();
    m_newPasswordMessage.clear();
    m_confirmationMessage.clear();
    m_error.clear();
    emit changed();
}

QCoro::Task<void> ChangePasswordModel::change()
{
    if (m_busy)
        co_return;
    m_currentPasswordMessage = PasswordRules::currentPassword(m_currentPassword);
    m_newPasswordMessage = PasswordRules::newPassword(m_newPassword);
    m_confirmationMessage = PasswordRules::confirmation(m_newPassword, m_confirmation);
    if (!m_currentPasswordMessage.isEmpty() || !m_newPasswordMessage.isEmpty() || !m_confirmationMessage.isEmpty()) {
        emit changed();
        co_return;
    }

    QPointer<ChangePasswordModel> self(this);
    m_busy = true;
    m_error.clear();
    emit changed();

    bool done = false;
    QString failure;
    try {
        // Both passwords go as typed: spaces are part of them.
        QCoro::Task<void> changing = m_provider.changePassword(m_currentPassword, m_newPassword);
        co_await std::move(changing);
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
    // Last: the dialog closes on this signal.
    if (done)
        emit passwordChanged(QStringLiteral("Password updated."));
}

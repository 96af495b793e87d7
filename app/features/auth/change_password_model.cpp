/*
 * Keeps the three fields of a password change, a message for each and one error for the request as
 * a whole. A change first checks all the fields locally, and goes to the service when none has a
 * complaint. Typing in a field clears that field's message, while the request's error stays until
 * the next valid attempt or clearMessages. The busy flag admits one change at a time.
 */
#include "features/auth/change_password_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "features/auth/password_rules.h"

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
    if (!assignIfChanged(m_currentPassword, password))
        return;
    emit currentPasswordChanged();
    if (assignIfChanged(m_currentPasswordMessage, QString()))
        emit currentPasswordMessageChanged();
}

void ChangePasswordModel::setNewPassword(const QString& password)
{
    if (!assignIfChanged(m_newPassword, password))
        return;
    emit newPasswordChanged();
    // The confirmation's message stays, even though it was judged against the old text; the next
    // change judges it again.
    if (assignIfChanged(m_newPasswordMessage, QString()))
        emit newPasswordMessageChanged();
}

void ChangePasswordModel::setConfirmation(const QString& confirmation)
{
    if (!assignIfChanged(m_confirmation, confirmation))
        return;
    emit confirmationChanged();
    if (assignIfChanged(m_confirmationMessage, QString()))
        emit confirmationMessageChanged();
}

void ChangePasswordModel::setError(const QString& error)
{
    if (assignIfChanged(m_error, error))
        emit errorChanged();
}

bool ChangePasswordModel::showMessages(const QString& current, const QString& fresh, const QString& confirming)
{
    if (assignIfChanged(m_currentPasswordMessage, current))
        emit currentPasswordMessageChanged();
    if (assignIfChanged(m_newPasswordMessage, fresh))
        emit newPasswordMessageChanged();
    if (assignIfChanged(m_confirmationMessage, confirming))
        emit confirmationMessageChanged();
    // Judged after all three are stored, so the user sees each complaint at once rather than one
    // per attempt.
    return current.isEmpty() && fresh.isEmpty() && confirming.isEmpty();
}

void ChangePasswordModel::runChange()
{
    runDetached(change(), "Changing the password");
}

void ChangePasswordModel::clearMessages()
{
    // Left alone while a change runs, whose answer sets the error itself.
    if (m_busy)
        return;
    showMessages({}, {}, {});
    setError({});
}

QCoro::Task<void> ChangePasswordModel::change()
{
    if (m_busy)
        co_return;
    // The rules' empty texts also wipe messages left by an earlier attempt. A refusal here returns
    // before the busy flag is raised.
    if (!showMessages(PasswordRules::currentPassword(m_currentPassword), PasswordRules::newPassword(m_newPassword),
            PasswordRules::confirmation(m_newPassword, m_confirmation)))
        co_return;

    setError({});
    BusyGuard busy(this, &ChangePasswordModel::m_busy, &ChangePasswordModel::busyChanged);
    // Both passwords go as typed: spaces are part of them.
    QCoro::Task<Outcome<void>> changing = attempt(m_provider.changePassword(m_currentPassword, m_newPassword));
    const Outcome<void> outcome = co_await std::move(changing);
    if (!busy.ownerAlive())
        co_return;
    // Lowered before the error and success signals, so their handlers may start another change
    // without being turned away as busy.
    busy.release();
    setError(outcome.failure);
    // Last: the dialog closes on this signal.
    if (outcome.succeeded())
        emit passwordChanged(tr("Password updated."));
}

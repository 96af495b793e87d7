/*
 * Works out which actions an administrator sees for one account and carries out two of them, the
 * password reset and the verification. The rows and the reset question are computed on request
 * from the account and the viewer's flag, so the setters announce them too. Both requests share
 * the busy flag, so one runs at a time for the account on the sheet. A change of account raises
 * the generation, by which a returning request knows that the sheet is no longer its own.
 */
#include "features/admin/user_actions_model.h"

#include "core/providers/app_messages.h"
#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"

#include <QMetaEnum>
#include <QVariantMap>

UserActionsModel::UserActionsModel(QObject* parent)
    : UserActionsModel(*AuthProvider::instance(), parent)
{
}

UserActionsModel::UserActionsModel(AuthProvider& auth, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
{
}

void UserActionsModel::setAccount(const AdminAccount& account)
{
    // An answer for the sheet's previous account must not close or change this one.
    ++m_generation;
    // Cleared here because the overtaken request leaves the flag alone when it returns.
    if (assignIfChanged(m_busy, false))
        emit busyChanged();
    setError({});
    // Given the same account again, the sheet still drops its error and any pending answer, but
    // nothing derived from the account has changed.
    if (!assignIfChanged(m_account, account))
        return;
    emit accountChanged();
    emit actionsChanged();
    emit resetQuestionChanged();
}

void UserActionsModel::setViewerIsSuperAdmin(bool value)
{
    if (!assignIfChanged(m_viewerIsSuperAdmin, value))
        return;
    emit viewerIsSuperAdminChanged();
    emit actionsChanged();
}

void UserActionsModel::setError(const QString& error)
{
    if (assignIfChanged(m_error, error))
        emit errorChanged();
}

QList<AdminAction::Action> UserActionsModel::offered() const
{
    // The order here is the order on screen. A superadmin viewing someone else's unverified
    // student account gets all four; an ordinary administrator viewing a verified account gets the
    // reset alone.
    QList<AdminAction::Action> offered { AdminAction::ResetPassword };
    if (!m_account.isVerified())
        offered << AdminAction::VerifyAccount;
    if (m_viewerIsSuperAdmin && m_account.role() == AccountRole::Student)
        offered << AdminAction::FeatureToggles;
    // A superadmin cannot change their own role; the service refuses it anyway.
    if (m_viewerIsSuperAdmin && m_account.email() != m_auth.email())
        offered << AdminAction::ChangeRole;
    return offered;
}

QVariantList UserActionsModel::actions() const
{
    const auto row = [](AdminAction::Action action, const char* icon, const QString& title, const QString& subtitle) {
        // The key is the enumerator's name with a small first letter, ResetPassword giving
        // resetPassword, so renaming an enumerator changes what QML receives.
        QString key = QString::fromLatin1(QMetaEnum::fromType<AdminAction::Action>().valueToKey(action));
        key[0] = key[0].toLower();
        return QVariantMap { { QStringLiteral("action"), int(action) }, { QStringLiteral("key"), key },
            { QStringLiteral("icon"), QString::fromLatin1(icon) }, { QStringLiteral("title"), title },
            { QStringLiteral("subtitle"), subtitle } };
    };
    QVariantList rows;
    for (AdminAction::Action action : offered()) {
        // An action added to offered() needs a case here too, or it yields no row.
        switch (action) {
        case AdminAction::ResetPassword:
            rows << row(action, "lock_reset", tr("Reset password"), tr("Emails them a reset code"));
            break;
        case AdminAction::VerifyAccount:
            rows << row(action, "verified_user", tr("Verify account"), tr("Skip the code — mark verified now"));
            break;
        case AdminAction::FeatureToggles:
            rows << row(action, "toggle_on", tr("Feature toggles"), tr("Enable/disable app sections for this student"));
            break;
        case AdminAction::ChangeRole:
            rows << row(
                action, "admin_panel_settings", tr("Change role"), tr("Currently: %1").arg(m_account.roleLabel()));
            break;
        }
    }
    return rows;
}

QString UserActionsModel::resetQuestion() const
{
    return tr("Sends a password-reset code to %1. They'll use it to set a new password themselves — "
              "you won't see or set it.")
        .arg(m_account.email());
}

void UserActionsModel::runResetPassword()
{
    runDetached(resetPassword(), "Sending a password reset");
}

void UserActionsModel::runVerifyAccount()
{
    runDetached(verifyAccount(), "Verifying an account");
}

QCoro::Task<void> UserActionsModel::resetPassword()
{
    if (m_busy || !m_account.valid())
        co_return;
    const quint64 generation = m_generation;
    // Copied because setAccount may replace the account during the wait, and the message must name
    // the address that was reset.
    const QString email = m_account.email();
    BusyGuard busy(this, &UserActionsModel::m_busy, &UserActionsModel::busyChanged);
    setError({});

    QCoro::Task<Outcome<bool>> trying = attempt(m_auth.adminResetPassword(email), &AdminTexts::errorLine);
    const Outcome<bool> outcome = co_await std::move(trying);
    if (!busy.ownerAlive())
        co_return;
    // Comes before the generation check, so the result is reported even when the sheet has moved
    // on to another account. A false value is still a completed call: it picks the second text,
    // and the sheet closes as it does for true.
    if (outcome.succeeded()) {
        // The message belongs to the app, not to the sheet, which closes now.
        AppMessages::instance()->show(*outcome.value ? tr("Reset code sent to %1.").arg(email)
                                                     : tr("Couldn't send the email right now — try again shortly."));
    }
    if (generation != m_generation) {
        busy.keepRaised(); // the flag belongs to the sheet's new account now
        co_return;
    }
    if (!outcome.succeeded()) {
        // Returning without keepRaised lets the flag down, so the administrator can try again.
        setError(outcome.failure);
        co_return;
    }
    // The sheet closes as it is, busy, until it is given an account again.
    busy.keepRaised();
    emit closeRequested(false);
}

QCoro::Task<void> UserActionsModel::verifyAccount()
{
    if (m_busy || !m_account.valid())
        co_return;
    const quint64 generation = m_generation;
    BusyGuard busy(this, &UserActionsModel::m_busy, &UserActionsModel::busyChanged);
    setError({});

    QCoro::Task<Outcome<void>> trying = attempt(m_auth.adminVerifyUser(m_account.email()), &AdminTexts::errorLine);
    const Outcome<void> outcome = co_await std::move(trying);
    if (!busy.ownerAlive())
        co_return;
    // Unlike a reset, an overtaken verification ends without a message, whether it succeeded or
    // failed.
    if (generation != m_generation) {
        busy.keepRaised(); // the flag belongs to the sheet's new account now
        co_return;
    }
    if (!outcome.succeeded()) {
        setError(outcome.failure);
        co_return;
    }
    // While the flag stays up, a second tap on the closing sheet is turned away by the test at the
    // top; setAccount lowers it.
    busy.keepRaised();
    // True, since the list behind was loaded before the verification and has to catch up.
    emit closeRequested(true);
}

#include "user_actions_model.h"

#include "core/providers/app_messages.h"
#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/detached_task.h"

#include <QPointer>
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
    m_account = account;
    m_busy = false;
    m_error.clear();
    // An answer for the sheet's previous account must not close or change this one.
    ++m_generation;
    emit changed();
}

void UserActionsModel::setViewerIsSuperAdmin(bool value)
{
    if (assignIfChanged(m_viewerIsSuperAdmin, value))
        emit changed();
}

QVariantList UserActionsModel::actions() const
{
    const auto row = [](const char* action, const char* icon, const QString& title, const QString& subtitle) {
        return QVariantMap { { QStringLiteral("action"), QString::fromLatin1(action) },
            { QStringLiteral("icon"), QString::fromLatin1(icon) }, { QStringLiteral("title"), title },
            { QStringLiteral("subtitle"), subtitle } };
    };
    const RegisteredUser& user = m_account.user();
    QVariantList rows;
    rows << row(resetAction, "lock_reset", QStringLiteral("Reset password"), QStringLiteral("Emails them a reset code"));
    if (!user.isVerified)
        rows << row(verifyAction, "verified_user", QStringLiteral("Verify account"),
            QStringLiteral("Skip the code — mark verified now"));
    if (m_viewerIsSuperAdmin && user.role == QLatin1String("student"))
        rows << row(featuresAction, "toggle_on", QStringLiteral("Feature toggles"),
            QStringLiteral("Enable/disable app sections for this student"));
    // A superadmin cannot change their own role; the service refuses it anyway.
    if (m_viewerIsSuperAdmin && user.email != m_auth.email())
        rows << row(roleAction, "admin_panel_settings", QStringLiteral("Change role"),
            QStringLiteral("Currently: %1").arg(AdminTexts::roleLabel(user.role)));
    return rows;
}

QStringList UserActionsModel::actionNames() const
{
    QStringList names;
    for (const QVariant& row : actions())
        names << row.toMap().value(QStringLiteral("action")).toString();
    return names;
}

QString UserActionsModel::resetQuestion() const
{
    return QStringLiteral("Sends a password-reset code to %1. They'll use it to set a new password themselves — "
                          "you won't see or set it.")
        .arg(m_account.email());
}

void UserActionsModel::resetPassword()
{
    runDetached(runResetPassword(), "Sending a password reset");
}

void UserActionsModel::verifyAccount()
{
    runDetached(runVerifyAccount(), "Verifying an account");
}

bool UserActionsModel::begin()
{
    if (m_busy || !m_account.valid())
        return false;
    m_busy = true;
    m_error.clear();
    emit changed();
    return true;
}

void UserActionsModel::fail(quint64 generation, const QString& message)
{
    if (generation != m_generation)
        return;
    m_error = message;
    m_busy = false;
    emit changed();
}

QCoro::Task<void> UserActionsModel::runResetPassword()
{
    if (!begin())
        co_return;
    QPointer<UserActionsModel> self(this);
    const quint64 generation = m_generation;
    const QString email = m_account.email();
    bool sent = false;
    QString error;
    try {
        QCoro::Task<bool> sending = m_auth.adminResetPassword(email);
        sent = co_await std::move(sending);
    } catch (const std::exception& failure) {
        error = AdminTexts::errorLine(failure);
    }
    if (!self)
        co_return;
    if (!error.isEmpty()) {
        self->fail(generation, error);
        co_return;
    }
    // The message belongs to the app, not to the sheet, which closes now.
    AppMessages::instance()->show(sent ? QStringLiteral("Reset code sent to %1.").arg(email)
                                       : QStringLiteral("Couldn't send the email right now — try again shortly."));
    if (generation == self->m_generation)
        emit self->closeRequested(false);
}

QCoro::Task<void> UserActionsModel::runVerifyAccount()
{
    if (!begin())
        co_return;
    QPointer<UserActionsModel> self(this);
    const quint64 generation = m_generation;
    QString error;
    try {
        QCoro::Task<void> verifying = m_auth.adminVerifyUser(m_account.email());
        co_await std::move(verifying);
    } catch (const std::exception& failure) {
        error = AdminTexts::errorLine(failure);
    }
    if (!self)
        co_return;
    if (!error.isEmpty()) {
        self->fail(generation, error);
        co_return;
    }
    if (generation == self->m_generation)
        emit self->closeRequested(true);
}

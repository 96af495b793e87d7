/*
 * Drives the change of one account's role: setAccount loads the account, setRole records the
 * choice, and save sends it and asks for the sheet to close. A generation counter ties each
 * running save to the account it began with, so a late answer can't touch the next one. The
 * AuthProvider is held by reference and must outlive the model.
 */
#include "features/admin/change_role_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"

#include <QVariantMap>

ChangeRoleModel::ChangeRoleModel(QObject* parent)
    : ChangeRoleModel(*AuthProvider::instance(), parent)
{
}

ChangeRoleModel::ChangeRoleModel(AuthProvider& auth, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
{
}

void ChangeRoleModel::setAccount(const AdminAccount& account)
{
    // An answer for the previous account must not close or change this one.
    ++m_generation;
    // A successful save leaves the flag raised, so it has to be lowered here for the next account.
    if (assignIfChanged(m_saving, false))
        emit savingChanged();
    setError({});
    if (assignIfChanged(m_account, account))
        emit accountChanged();
    // accountChanged goes out before m_role is updated, so its handlers still see the former role.
    if (assignIfChanged(m_role, account.role()))
        emit roleChanged();
}

void ChangeRoleModel::setRole(AccountRole::Role role)
{
    // Choices made during a save are ignored, so the role on show stays the one that was sent.
    if (!m_saving && assignIfChanged(m_role, role))
        emit roleChanged();
}

QVariantList ChangeRoleModel::roles() const
{
    QVariantList list;
    for (const RoleChoice& choice : AdminTexts::roles()) {
        list << QVariantMap { { QStringLiteral("value"), int(choice.role) },
            { QStringLiteral("key"), AccountRole::wireName(choice.role) }, { QStringLiteral("label"), choice.label },
            { QStringLiteral("description"), choice.description } };
    }
    return list;
}

void ChangeRoleModel::setError(const QString& error)
{
    if (assignIfChanged(m_error, error))
        emit errorChanged();
}

void ChangeRoleModel::runSave()
{
    runDetached(save(), "Changing a role");
}

QCoro::Task<void> ChangeRoleModel::save()
{
    if (m_saving || !m_account.valid())
        co_return;
    // Nothing to send: the sheet closes at once, and false tells that no change was made.
    if (m_role == m_account.role()) {
        emit closeRequested(false);
        co_return;
    }
    // Copied before the wait: if a save starts at 4 and setAccount raises the counter to 5, the
    // answer is dropped below.
    const quint64 generation = m_generation;
    BusyGuard busy(this, &ChangeRoleModel::m_saving, &ChangeRoleModel::savingChanged);
    setError({});

    QCoro::Task<Outcome<void>> trying
        = attempt(m_auth.adminUpdateRole(m_account.email(), AccountRole::wireName(m_role)), &AdminTexts::errorLine);
    const Outcome<void> outcome = co_await std::move(trying);
    // The model may be destroyed during the wait, so this check must come before any member is
    // read, m_generation included.
    if (!busy.ownerAlive())
        co_return;
    if (generation != m_generation) {
        busy.keepRaised(); // the flag belongs to the sheet's new account now
        co_return;
    }
    // Unlike the other exits after the wait, this one leaves the guard to lower the flag, so the
    // user can try again.
    if (!outcome.succeeded()) {
        setError(outcome.failure);
        co_return;
    }
    // The sheet closes as it is, saving, until it is given an account again.
    busy.keepRaised();
    emit closeRequested(true);
}

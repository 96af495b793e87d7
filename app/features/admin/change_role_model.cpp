#include "change_role_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/detached_task.h"

#include <QPointer>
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
    m_account = account;
    m_role = account.role();
    m_saving = false;
    m_error.clear();
    ++m_generation;
    emit changed();
}

void ChangeRoleModel::setRole(const QString& role)
{
    if (m_saving || role == m_role)
        return;
    m_role = role;
    emit changed();
}

QVariantList ChangeRoleModel::roles() const
{
    QVariantList list;
    for (const RoleChoice& choice : AdminTexts::roles()) {
        list << QVariantMap { { QStringLiteral("value"), choice.value }, { QStringLiteral("label"), choice.label },
            { QStringLiteral("description"), choice.description } };
    }
    return list;
}

void ChangeRoleModel::save()
{
    runDetached(runSave(), "Changing a role");
}

QCoro::Task<void> ChangeRoleModel::runSave()
{
    if (m_saving || !m_account.valid())
        co_return;
    if (m_role == m_account.role()) {
        emit closeRequested(false);
        co_return;
    }
    QPointer<ChangeRoleModel> self(this);
    const quint64 generation = m_generation;
    m_saving = true;
    m_error.clear();
    emit changed();

    QString error;
    try {
        QCoro::Task<void> updating = m_auth.adminUpdateRole(m_account.email(), m_role);
        co_await std::move(updating);
    } catch (const std::exception& failure) {
        error = AdminTexts::errorLine(failure);
    }
    if (!self || generation != self->m_generation)
        co_return;
    if (error.isEmpty()) {
        emit self->closeRequested(true);
        co_return;
    }
    self->m_error = error;
    self->m_saving = false;
    emit self->changed();
}

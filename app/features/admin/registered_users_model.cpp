#include "registered_users_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/detached_task.h"
#include "data/models/auth_api_exception.h"

#include <QPointer>

RegisteredUsersModel::RegisteredUsersModel(QObject* parent)
    : RegisteredUsersModel(*AuthProvider::instance(), parent)
{
}

RegisteredUsersModel::RegisteredUsersModel(AuthProvider& auth, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
{
}

QVariantList RegisteredUsersModel::accountList() const
{
    QVariantList list;
    list.reserve(qsizetype(m_accounts.size()));
    for (const AdminAccount& account : m_accounts)
        list << QVariant::fromValue(account);
    return list;
}

QString RegisteredUsersModel::countText() const
{
    return QStringLiteral("%1 account(s) registered").arg(m_accounts.size());
}

void RegisteredUsersModel::refresh()
{
    runDetached(load(), "Loading the registered users");
}

QCoro::Task<void> RegisteredUsersModel::load()
{
    QPointer<RegisteredUsersModel> self(this);
    const quint64 generation = ++m_generation;
    m_loading = true;
    m_error.clear();
    emit changed();

    std::vector<RegisteredUser> users;
    QString error;
    bool failed = false;
    try {
        QCoro::Task<std::vector<RegisteredUser>> listing = m_auth.listRegisteredUsers();
        users = co_await std::move(listing);
    } catch (const AuthApiException& refusal) {
        failed = true;
        error = refusal.detail();
    } catch (const std::exception&) {
        // A reply the app cannot read says nothing useful to an administrator.
        failed = true;
    }
    if (failed && error.trimmed().isEmpty())
        error = QStringLiteral("Could not load registered users.");
    if (!self || generation != self->m_generation)
        co_return;

    self->m_loading = false;
    self->m_error = error;
    if (!failed) {
        self->m_accounts.clear();
        for (RegisteredUser& user : users)
            self->m_accounts.emplace_back(std::move(user));
        self->m_viewerIsSuperAdmin = self->m_auth.isSuperAdmin();
    }
    emit self->changed();
}

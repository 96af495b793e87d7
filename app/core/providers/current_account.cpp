/*
 * Derives the account folder from the session's email and passes each change on, first to the
 * repository and then to the listeners.
 */
#include "core/providers/current_account.h"

#include "core/di/service_locator.h"
#include "core/providers/auth_provider.h"
#include "data/datasources/local/account_progress_repository.h"

#include <QCoreApplication>

CurrentAccount::CurrentAccount(AuthProvider& auth, AccountProgressRepository& progress, AppPaths paths, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
    , m_progress(progress)
    , m_paths(std::move(paths))
{
    connect(&m_auth, &AuthProvider::sessionChanged, this, &CurrentAccount::follow);
    // A session restored before this object existed sends no further signal, so the first folder
    // is worked out here.
    follow();
}

CurrentAccount* CurrentAccount::instance()
{
    static CurrentAccount* account = new CurrentAccount(*AuthProvider::instance(),
        ServiceLocator::userProgressRepository(), ServiceLocator::paths(), QCoreApplication::instance());
    return account;
}

void CurrentAccount::follow()
{
    const std::optional<AuthUser>& user = m_auth.user();
    const QString folder = user ? m_paths.accountFolder(user->email) : QString();
    // sessionChanged() also follows a mere refresh of the same user, which must not make listeners
    // reload.
    if (folder == m_folder)
        return;
    m_folder = folder;
    m_progress.setAccountFolder(folder);
    emit folderChanged();
}

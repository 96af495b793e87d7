#pragma once

#include "core/di/app_paths.h"

#include <QObject>
#include <QString>

class AccountProgressRepository;
class AuthProvider;

// The account in use: the folder that holds the signed-in student's own files (the progress
// store, and any other file that belongs to one student), empty while nobody is signed in. It
// follows the session, and hands the progress repository to the new account before it
// announces the change, so that whoever reloads on folderChanged() reads the new account.
class CurrentAccount : public QObject {
    Q_OBJECT

public:
    CurrentAccount(AuthProvider& auth, AccountProgressRepository& progress, AppPaths paths, QObject* parent = nullptr);

    // The app's one follower of the app's session, made on first use.
    static CurrentAccount* instance();

    QString folder() const { return m_folder; }

signals:
    void folderChanged();

private:
    void follow();

    AuthProvider& m_auth;
    AccountProgressRepository& m_progress;
    const AppPaths m_paths;
    QString m_folder;
};

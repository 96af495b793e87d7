#pragma once

#include "admin_account.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <vector>

class AuthProvider;

// Every registered account, in the service's order, for the administrator's list.
class RegisteredUsersModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // True until a request has answered, and again while a refresh runs.
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QVariantList accounts READ accountList NOTIFY changed)
    Q_PROPERTY(int count READ count NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // The viewer's superadmin flag as it was when the list arrived.
    Q_PROPERTY(bool viewerIsSuperAdmin READ viewerIsSuperAdmin NOTIFY changed)

public:
    explicit RegisteredUsersModel(QObject* parent = nullptr);
    explicit RegisteredUsersModel(AuthProvider& auth, QObject* parent = nullptr);

    bool loading() const { return m_loading; }
    bool failed() const { return !m_error.isEmpty(); }
    QString errorText() const { return m_error; }
    const std::vector<AdminAccount>& accounts() const { return m_accounts; }
    QVariantList accountList() const;
    int count() const { return int(m_accounts.size()); }
    QString countText() const;
    bool viewerIsSuperAdmin() const { return m_viewerIsSuperAdmin; }

    Q_INVOKABLE void refresh();
    // Replaces any request in flight; an older answer is dropped.
    QCoro::Task<void> load();

signals:
    void changed();

private:
    AuthProvider& m_auth;
    bool m_loading = true;
    QString m_error;
    std::vector<AdminAccount> m_accounts;
    bool m_viewerIsSuperAdmin = false;
    quint64 m_generation = 0;
};

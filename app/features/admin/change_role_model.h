#pragma once

#include "features/admin/account_role.h"
#include "features/admin/admin_account.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AuthProvider;

// The chosen role for one account and its save.
class ChangeRoleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AdminAccount account READ account WRITE setAccount NOTIFY accountChanged)
    Q_PROPERTY(AccountRole::Role role READ role WRITE setRole NOTIFY roleChanged)
    // The choices in order; each a map with `value` (an AccountRole), `key` (the service's name),
    // `label` and `description`.
    Q_PROPERTY(QVariantList roles READ roles CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit ChangeRoleModel(QObject* parent = nullptr);
    explicit ChangeRoleModel(AuthProvider& auth, QObject* parent = nullptr);

    AdminAccount account() const { return m_account; }
    // Starts afresh at the account's own role.
    void setAccount(const AdminAccount& account);
    AccountRole::Role role() const { return m_role; }
    // Ignored while saving.
    void setRole(AccountRole::Role role);
    QVariantList roles() const;
    bool saving() const { return m_saving; }
    QString error() const { return m_error; }

    Q_INVOKABLE void runSave();
    QCoro::Task<void> save();

signals:
    void accountChanged();
    void roleChanged();
    void savingChanged();
    void errorChanged();
    void closeRequested(bool result);

private:
    void setError(const QString& error);

    AuthProvider& m_auth;
    AdminAccount m_account;
    AccountRole::Role m_role = AccountRole::Other;
    bool m_saving = false;
    QString m_error;
    quint64 m_generation = 0;
};

#pragma once

#include "admin_account.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AuthProvider;

// The chosen role for one account and its save.
class ChangeRoleModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AdminAccount account READ account WRITE setAccount NOTIFY changed)
    Q_PROPERTY(QString role READ role WRITE setRole NOTIFY changed)
    // The choices in order; each a map with `value`, `label` and `description`.
    Q_PROPERTY(QVariantList roles READ roles CONSTANT)
    Q_PROPERTY(bool saving READ saving NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit ChangeRoleModel(QObject* parent = nullptr);
    explicit ChangeRoleModel(AuthProvider& auth, QObject* parent = nullptr);

    AdminAccount account() const { return m_account; }
    // Starts afresh at the account's own role.
    void setAccount(const AdminAccount& account);
    QString role() const { return m_role; }
    // Ignored while saving.
    void setRole(const QString& role);
    QVariantList roles() const;
    bool saving() const { return m_saving; }
    QString error() const { return m_error; }

    Q_INVOKABLE void save();
    QCoro::Task<void> runSave();

signals:
    void changed();
    void closeRequested(bool result);

private:
    AuthProvider& m_auth;
    AdminAccount m_account;
    QString m_role;
    bool m_saving = false;
    QString m_error;
    quint64 m_generation = 0;
};

#pragma once

#include "admin_account.h"

#include <QCoroTask>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AuthProvider;

// What an administrator can do to one account: reset its password, verify it, and for a
// superadmin open the feature and role sheets. The service decides; this only hides rows.
class UserActionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AdminAccount account READ account WRITE setAccount NOTIFY changed)
    Q_PROPERTY(bool viewerIsSuperAdmin READ viewerIsSuperAdmin WRITE setViewerIsSuperAdmin NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)
    // The rows to show, in order; each a map with `action`, `icon`, `title` and `subtitle`.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    Q_PROPERTY(QString resetQuestion READ resetQuestion NOTIFY changed)

public:
    static constexpr char resetAction[] = "resetPassword";
    static constexpr char verifyAction[] = "verifyAccount";
    static constexpr char featuresAction[] = "featureToggles";
    static constexpr char roleAction[] = "changeRole";

    explicit UserActionsModel(QObject* parent = nullptr);
    explicit UserActionsModel(AuthProvider& auth, QObject* parent = nullptr);

    AdminAccount account() const { return m_account; }
    // A new account starts the sheet afresh: not busy, no error.
    void setAccount(const AdminAccount& account);
    bool viewerIsSuperAdmin() const { return m_viewerIsSuperAdmin; }
    void setViewerIsSuperAdmin(bool value);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QVariantList actions() const;
    QStringList actionNames() const;
    QString resetQuestion() const;

    // After the administrator confirmed: sends the reset code.
    Q_INVOKABLE void resetPassword();
    Q_INVOKABLE void verifyAccount();
    QCoro::Task<void> runResetPassword();
    QCoro::Task<void> runVerifyAccount();

signals:
    void changed();
    // True when the list behind the sheet must be loaded again.
    void closeRequested(bool result);

private:
    bool begin();
    void fail(quint64 generation, const QString& message);

    AuthProvider& m_auth;
    AdminAccount m_account;
    bool m_viewerIsSuperAdmin = false;
    bool m_busy = false;
    QString m_error;
    quint64 m_generation = 0;
};

#pragma once

#include "features/admin/admin_account.h"
#include "features/admin/admin_action.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AuthProvider;

// What an administrator can do to one account: reset its password, verify it, and for a
// superadmin open the feature and role sheets. The service decides; this only hides rows.
class UserActionsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AdminAccount account READ account WRITE setAccount NOTIFY accountChanged)
    Q_PROPERTY(
        bool viewerIsSuperAdmin READ viewerIsSuperAdmin WRITE setViewerIsSuperAdmin NOTIFY viewerIsSuperAdminChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The rows to show, in order; each a map with `action` (an AdminAction), `key` (its name),
    // `icon`, `title` and `subtitle`.
    Q_PROPERTY(QVariantList actions READ actions NOTIFY actionsChanged)
    Q_PROPERTY(QString resetQuestion READ resetQuestion NOTIFY resetQuestionChanged)

public:
    explicit UserActionsModel(QObject* parent = nullptr);
    explicit UserActionsModel(AuthProvider& auth, QObject* parent = nullptr);

    AdminAccount account() const { return m_account; }
    // A new account starts the sheet afresh: not busy, no error.
    void setAccount(const AdminAccount& account);
    bool viewerIsSuperAdmin() const { return m_viewerIsSuperAdmin; }
    void setViewerIsSuperAdmin(bool value);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QList<AdminAction::Action> offered() const;
    QVariantList actions() const;
    QString resetQuestion() const;

    // After the administrator confirmed: sends the reset code.
    Q_INVOKABLE void runResetPassword();
    Q_INVOKABLE void runVerifyAccount();
    QCoro::Task<void> resetPassword();
    QCoro::Task<void> verifyAccount();

signals:
    void accountChanged();
    void viewerIsSuperAdminChanged();
    void busyChanged();
    void errorChanged();
    void actionsChanged();
    void resetQuestionChanged();
    // True when the list behind the sheet must be loaded again.
    void closeRequested(bool result);

private:
    void setError(const QString& error);

    AuthProvider& m_auth;
    AdminAccount m_account;
    bool m_viewerIsSuperAdmin = false;
    bool m_busy = false;
    QString m_error;
    quint64 m_generation = 0;
};

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthProvider;

// The change-password dialog of the signed-in account. Field messages are set only by submit().
class ChangePasswordModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentPassword READ currentPassword WRITE setCurrentPassword NOTIFY changed)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY changed)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY changed)
    Q_PROPERTY(QString currentPasswordMessage READ currentPasswordMessage NOTIFY changed)
    Q_PROPERTY(QString newPasswordMessage READ newPasswordMessage NOTIFY changed)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(QString error READ error NOTIFY changed)

public:
    explicit ChangePasswordModel(QObject* parent = nullptr);
    explicit ChangePasswordModel(AuthProvider& provider, QObject* parent = nullptr);

    QString currentPassword() const { return m_currentPassword; }
    void setCurrentPassword(const QString& password);
    QString newPassword() const { return m_newPassword; }
    void setNewPassword(const QString& password);
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString& confirmation);
    QString currentPasswordMessage() const { return m_currentPasswordMessage; }
    QString newPasswordMessage() const { return m_newPasswordMessage; }
    QString confirmationMessage() const { return m_confirmationMessage; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    Q_INVOKABLE void submit();
    // Forgets the messages of an earlier opening; the texts follow the fields.
    Q_INVOKABLE void clearMessages();
    QCoro::Task<void> change();

signals:
    void changed();
    // The password is changed; `message` is what to tell the user once the dialog is closed.
    void passwordChanged(const QString& message);

private:
    AuthProvider& m_provider;
    QString m_currentPassword;
    QString m_newPassword;
    QString m_confirmation;
    QString m_currentPasswordMessage;
    QString m_newPasswordMessage;
    QString m_confirmationMessage;
    QString m_error;
    bool m_busy = false;
};

#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthProvider;

// The change-password dialog of the signed-in account. Field messages are set only by change()
// and each goes as soon as its field is edited.
class ChangePasswordModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString currentPassword READ currentPassword WRITE setCurrentPassword NOTIFY currentPasswordChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY newPasswordChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY confirmationChanged)
    Q_PROPERTY(QString currentPasswordMessage READ currentPasswordMessage NOTIFY currentPasswordMessageChanged)
    Q_PROPERTY(QString newPasswordMessage READ newPasswordMessage NOTIFY newPasswordMessageChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY confirmationMessageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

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

    Q_INVOKABLE void runChange();
    QCoro::Task<void> change();
    // Forgets the messages of an earlier opening; the texts follow the fields.
    Q_INVOKABLE void clearMessages();

signals:
    void currentPasswordChanged();
    void newPasswordChanged();
    void confirmationChanged();
    void currentPasswordMessageChanged();
    void newPasswordMessageChanged();
    void confirmationMessageChanged();
    void busyChanged();
    void errorChanged();
    // The password is changed; `message` is what to tell the user once the dialog is closed.
    void passwordChanged(const QString& message);

private:
    // Shows the three field messages given; true when all are empty.
    bool showMessages(const QString& current, const QString& fresh, const QString& confirming);
    void setError(const QString& error);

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

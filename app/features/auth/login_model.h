#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AuthProvider;
class UserProgressProvider;

// The sign-in form: its two fields, their messages, the busy flag and the failure of the last try.
// A field's message goes as soon as that field is edited; the next try checks it again.
class LoginModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(bool obscured READ obscured WRITE setObscured NOTIFY obscuredChanged)
    Q_PROPERTY(QString emailMessage READ emailMessage NOTIFY emailMessageChanged)
    Q_PROPERTY(QString passwordMessage READ passwordMessage NOTIFY passwordMessageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    // The address of the last try when the service refused it for want of verification; empty
    // otherwise. The page offers the verification page for it until the address is edited.
    Q_PROPERTY(QString unverifiedEmail READ unverifiedEmail NOTIFY unverifiedEmailChanged)

public:
    explicit LoginModel(QObject* parent = nullptr);
    LoginModel(AuthProvider& auth, UserProgressProvider& progress, QObject* parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString password() const { return m_password; }
    void setPassword(const QString& password);
    bool obscured() const { return m_obscured; }
    void setObscured(bool obscured);
    QString emailMessage() const { return m_emailMessage; }
    QString passwordMessage() const { return m_passwordMessage; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }
    QString unverifiedEmail() const { return m_unverifiedEmail; }

    Q_INVOKABLE void runLogin();
    QCoro::Task<void> login();

signals:
    void emailChanged();
    void passwordChanged();
    void obscuredChanged();
    void emailMessageChanged();
    void passwordMessageChanged();
    void busyChanged();
    void errorChanged();
    void unverifiedEmailChanged();
    void signedIn();

private:
    void setError(const QString& error);
    void setUnverifiedEmail(const QString& email);

    AuthProvider& m_auth;
    UserProgressProvider& m_progress;
    QString m_email;
    QString m_password;
    bool m_obscured = true;
    QString m_emailMessage;
    QString m_passwordMessage;
    bool m_busy = false;
    QString m_error;
    QString m_unverifiedEmail;
};

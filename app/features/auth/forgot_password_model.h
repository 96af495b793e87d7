#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthProvider;

// The forgot-password form: one address in, a reset code requested from the service. The check's
// message goes once the address is edited; a refused request's stays until the next try.
class ForgotPasswordModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit ForgotPasswordModel(QObject* parent = nullptr);
    explicit ForgotPasswordModel(AuthProvider& provider, QObject* parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString& email);
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    Q_INVOKABLE void runSend();
    QCoro::Task<void> send();

signals:
    void emailChanged();
    void busyChanged();
    void errorChanged();
    // The code was requested for `email` (trimmed); `emailSent` says whether it went out.
    void codeSent(const QString& email, bool emailSent);

private:
    void setError(const QString& error, bool aboutTheAddress = false);

    AuthProvider& m_provider;
    QString m_email;
    QString m_error;
    bool m_errorAboutTheAddress = false;
    bool m_busy = false;
};

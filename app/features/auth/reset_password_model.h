#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthProvider;

// The reset form: the e-mailed code and a new password for `email`, and another code on request.
// A check's message goes once an input it is about is edited; a refused request's stays until
// the next try.
class ResetPasswordModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(bool emailSent READ emailSent WRITE setEmailSent NOTIFY emailSentChanged)
    Q_PROPERTY(QString introLine READ introLine NOTIFY emailSentChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(QString newPassword READ newPassword WRITE setNewPassword NOTIFY newPasswordChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY confirmationChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool resending READ resending NOTIFY resendingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit ResetPasswordModel(QObject* parent = nullptr);
    explicit ResetPasswordModel(AuthProvider& provider, QObject* parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString& email);
    bool emailSent() const { return m_emailSent; }
    void setEmailSent(bool sent);
    QString introLine() const;
    QString code() const { return m_code; }
    void setCode(const QString& code);
    QString newPassword() const { return m_newPassword; }
    void setNewPassword(const QString& password);
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString& confirmation);
    bool busy() const { return m_busy; }
    bool resending() const { return m_resending; }
    QString error() const { return m_error; }

    Q_INVOKABLE void runReset();
    QCoro::Task<void> reset();
    Q_INVOKABLE void runResend();
    QCoro::Task<void> resend();

signals:
    void emailChanged();
    void emailSentChanged();
    void codeChanged();
    void newPasswordChanged();
    void confirmationChanged();
    void busyChanged();
    void resendingChanged();
    void errorChanged();
    // The new password is set; `message` is what to tell the user on the sign-in page.
    void passwordReset(const QString& message);
    // A transient message about another code (sent, not sent, or why the request failed).
    void notice(const QString& message);

private:
    // `inputs`: the PasswordRules::ResetProblem inputs the message is about; none for a request.
    void setError(const QString& error, int inputs = 0);
    void inputEdited(int input);

    AuthProvider& m_provider;
    QString m_email;
    bool m_emailSent = true;
    QString m_code;
    QString m_newPassword;
    QString m_confirmation;
    QString m_error;
    int m_errorInputs = 0;
    bool m_busy = false;
    bool m_resending = false;
};

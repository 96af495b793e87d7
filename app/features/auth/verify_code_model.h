/*
 * Presents the verification form to QML as properties, two invokable actions and signals. The page
 * writes the address, the emailSent flag and the code; the model itself sets the error and the two
 * busy flags. A finished sign-in is told by verified(), the result of a resend by message().
 */
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AuthProvider;
class UserProgressProvider;

// The verification form: the e-mailed code for `email`, the verify and resend actions. The check's
// message goes once the code is edited; a refused request's stays until the next try.
class VerifyCodeModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(bool emailSent READ emailSent WRITE setEmailSent NOTIFY emailSentChanged)
    Q_PROPERTY(QString introLine READ introLine NOTIFY emailSentChanged)
    Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
    Q_PROPERTY(bool verifying READ verifying NOTIFY verifyingChanged)
    Q_PROPERTY(bool resending READ resending NOTIFY resendingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit VerifyCodeModel(QObject* parent = nullptr);
    // Both providers are kept by reference and not owned, so they must outlive the model.
    VerifyCodeModel(AuthProvider& auth, UserProgressProvider& progress, QObject* parent = nullptr);

    QString email() const { return m_email; }
    void setEmail(const QString& email);
    bool emailSent() const { return m_emailSent; }
    void setEmailSent(bool emailSent);
    // Worked out from emailSent on each read, which is why its property is notified by
    // emailSentChanged().
    QString introLine() const;
    QString code() const { return m_code; }
    void setCode(const QString& code);
    bool verifying() const { return m_verifying; }
    bool resending() const { return m_resending; }
    QString error() const { return m_error; }

    Q_INVOKABLE void runVerify();
    QCoro::Task<void> verify();
    Q_INVOKABLE void runResend();
    QCoro::Task<void> resend();

signals:
    void emailChanged();
    void emailSentChanged();
    void codeChanged();
    void verifyingChanged();
    void resendingChanged();
    void errorChanged();
    void verified();
    // Carries the notice for a failed resend as well as for a successful one.
    void message(const QString& text);

private:
    void setError(const QString& error, bool aboutTheCode = false);

    AuthProvider& m_auth;
    UserProgressProvider& m_progress;
    QString m_email;
    bool m_emailSent = true;
    QString m_code;
    bool m_verifying = false;
    bool m_resending = false;
    QString m_error;
    // True while the message came from the local check of the code; setCode() clears only such a
    // message.
    bool m_errorAboutTheCode = false;
};

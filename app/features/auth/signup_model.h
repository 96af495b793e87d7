/*
 * Declares the QML form object behind account creation. QML writes the inputs through properties
 * and calls runSubmit(); the answer comes back through the message properties, the error and the
 * accountCreated signal. Input checks and request failures are kept apart: the first fill the
 * field messages, the second fill the error.
 */
#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class AuthProvider;

// The sign-up form: four fields, their messages, the busy flag and the failure of the last try.
// A field's message goes as soon as that field is edited; the next try checks it again.
class SignupModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString email READ email WRITE setEmail NOTIFY emailChanged)
    Q_PROPERTY(QString password READ password WRITE setPassword NOTIFY passwordChanged)
    Q_PROPERTY(QString confirmation READ confirmation WRITE setConfirmation NOTIFY confirmationChanged)
    Q_PROPERTY(bool obscured READ obscured WRITE setObscured NOTIFY obscuredChanged)
    Q_PROPERTY(QString nameMessage READ nameMessage NOTIFY nameMessageChanged)
    Q_PROPERTY(QString emailMessage READ emailMessage NOTIFY emailMessageChanged)
    Q_PROPERTY(QString passwordMessage READ passwordMessage NOTIFY passwordMessageChanged)
    Q_PROPERTY(QString confirmationMessage READ confirmationMessage NOTIFY confirmationMessageChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    // Used when QML creates the object. It dereferences AuthProvider::instance(), so that instance
    // must exist by then.
    explicit SignupModel(QObject* parent = nullptr);
    // The provider is kept by reference and must outlive the model.
    explicit SignupModel(AuthProvider& auth, QObject* parent = nullptr);

    QString name() const { return m_name; }
    void setName(const QString& name);
    QString email() const { return m_email; }
    void setEmail(const QString& email);
    QString password() const { return m_password; }
    void setPassword(const QString& password);
    QString confirmation() const { return m_confirmation; }
    void setConfirmation(const QString& confirmation);
    bool obscured() const { return m_obscured; }
    void setObscured(bool obscured);
    QString nameMessage() const { return m_nameMessage; }
    QString emailMessage() const { return m_emailMessage; }
    QString passwordMessage() const { return m_passwordMessage; }
    QString confirmationMessage() const { return m_confirmationMessage; }
    bool busy() const { return m_busy; }
    QString error() const { return m_error; }

    // Starts submit() detached, so the caller gets no result and has to watch the properties and
    // signals.
    Q_INVOKABLE void runSubmit();
    // The task also completes when the form is refused, a request is already running or the
    // service fails, so completion alone does not mean success.
    QCoro::Task<void> submit();

signals:
    void nameChanged();
    void emailChanged();
    void passwordChanged();
    void confirmationChanged();
    void obscuredChanged();
    void nameMessageChanged();
    void emailMessageChanged();
    void passwordMessageChanged();
    void confirmationMessageChanged();
    void busyChanged();
    void errorChanged();
    // The account exists; the code was e-mailed when `emailSent`.
    void accountCreated(const QString& email, bool emailSent);

private:
    // Shows each field's message; true when the form may be sent.
    bool checkFields();
    void setError(const QString& error);

    AuthProvider& m_auth;
    QString m_name;
    QString m_email;
    QString m_password;
    QString m_confirmation;
    // Display state only; neither the checks nor the request read it.
    bool m_obscured = true;
    // In this and the next three texts, empty means no complaint; checkFields() derives its result
    // from them.
    QString m_nameMessage;
    QString m_emailMessage;
    QString m_passwordMessage;
    QString m_confirmationMessage;
    // Set while a registration is awaited, and makes a further submit() return at once.
    bool m_busy = false;
    // Outlives edits of the fields; it is replaced by the next submit() that passes the checks.
    QString m_error;
};

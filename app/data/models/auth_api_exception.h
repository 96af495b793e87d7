#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// A failed account request, with a message ready to show. Its text form is the message alone.
class AuthApiException : public std::exception {
public:
    // `status` is the HTTP status of a refusal that the service explained; 0 for every other failure.
    explicit AuthApiException(QString detail, int status = 0);

    QString detail() const { return m_detail; }
    int status() const { return m_status; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    static QString connectionFailed();   // no reply within the time-out, or none at all
    static QString unexpectedResponse(); // a POST reply that is not a JSON object
    static QString somethingWentWrong(); // an error status without a text `detail`
    static QString featureListFailed();  // the feature list answered with an error status

private:
    QString m_detail;
    QByteArray m_utf8;
    int m_status = 0;
};

// A sign-in refused because the account's address has not been confirmed with its code yet: the
// student can still do that, so the app offers the verification page for this address.
class UnverifiedAccount : public AuthApiException {
public:
    using AuthApiException::AuthApiException;
};

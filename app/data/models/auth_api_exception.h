#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// A failed account request, with a message ready to show. Its text form is the message alone.
class AuthApiException : public std::exception {
public:
    explicit AuthApiException(QString detail);

    QString detail() const { return m_detail; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    static QString connectionFailed();   // no reply within the time-out, or none at all
    static QString unexpectedResponse(); // a POST reply that is not a JSON object
    static QString somethingWentWrong(); // an error status without a text `detail`
    static QString featureListFailed();  // the feature list answered with an error status

private:
    QString m_detail;
    QByteArray m_utf8;
};

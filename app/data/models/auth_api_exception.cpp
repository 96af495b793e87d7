/*
 * Holds the message twice, as a QString for display and as UTF-8 for what(), and looks up the
 * fixed messages in the translation installed at the time of the call.
 */
#include "data/models/auth_api_exception.h"

#include <QCoreApplication>

// The UTF-8 copy is made from the member because the parameter has been moved from; this relies on
// `m_detail` being declared before `m_utf8`.
AuthApiException::AuthApiException(QString detail, int status)
    : m_detail(std::move(detail))
    , m_utf8(m_detail.toUtf8())
    , m_status(status)
{
}

QString AuthApiException::connectionFailed()
{
    return QCoreApplication::translate(
        "AuthApiException", "Could not reach the server. Check your connection and try again.");
}

QString AuthApiException::unexpectedResponse()
{
    return QCoreApplication::translate("AuthApiException", "Unexpected response from the server.");
}

QString AuthApiException::somethingWentWrong()
{
    return QCoreApplication::translate("AuthApiException", "Something went wrong.");
}

QString AuthApiException::featureListFailed()
{
    return QCoreApplication::translate("AuthApiException", "Could not load the feature list.");
}

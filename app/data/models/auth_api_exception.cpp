#include "data/models/auth_api_exception.h"

AuthApiException::AuthApiException(QString detail)
    : m_detail(std::move(detail))
    , m_utf8(m_detail.toUtf8())
{
}

QString AuthApiException::connectionFailed()
{
    return QStringLiteral("Could not reach the server. Check your connection and try again.");
}

QString AuthApiException::unexpectedResponse()
{
    return QStringLiteral("Unexpected response from the server.");
}

QString AuthApiException::somethingWentWrong()
{
    return QStringLiteral("Something went wrong.");
}

QString AuthApiException::featureListFailed()
{
    return QStringLiteral("Could not load the feature list.");
}

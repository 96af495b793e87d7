/*
 * Tells an account-service refusal from other failures by its dynamic type and reads other
 * descriptions as UTF-8.
 */
#include "core/utils/failure_text.h"

#include "data/models/auth_api_exception.h"

QString failureText(const std::exception& error)
{
    if (const auto* refusal = dynamic_cast<const AuthApiException*>(&error))
        return refusal->detail();
    return QString::fromUtf8(error.what());
}

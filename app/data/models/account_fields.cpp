/*
 * Checks the two account fields that need more than a plain typed read, reporting bad values as
 * JsonFields::FormatError.
 */
#include "data/models/account_fields.h"

namespace AccountFields {

bool requireBool(const JsonFields::Json& object, const char* key)
{
    const auto it = object.find(key);
    // An explicit null counts as missing, so a flag is never silently taken as false.
    if (it == object.end() || it->is_null())
        throw JsonFields::FormatError(QStringLiteral("\"%1\": required value is missing").arg(QLatin1String(key)));
    if (!it->is_boolean())
        throw JsonFields::FormatError(QStringLiteral("\"%1\": expected true or false").arg(QLatin1String(key)));
    return it->get<bool>();
}

// The flag only picks the fallback: a `role` that is present wins even when it disagrees with
// `isAdmin`.
QString roleOf(const JsonFields::Json& object, bool isAdmin)
{
    return JsonFields::optionalText(object, "role", isAdmin ? QStringLiteral("admin") : QStringLiteral("student"));
}

} // namespace AccountFields

/*
 * Builds one account from its JSON record, member by member, and throws at the first one that does
 * not fit; nothing here writes an account back.
 */
#include "data/models/registered_user.h"

#include "data/models/account_fields.h"
#include "data/models/iso_date_time.h"

using namespace JsonFields;

RegisteredUser RegisteredUser::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("the account record"));
    RegisteredUser user;
    user.email = requireText(json, "email");
    user.displayName = requireText(json, "display_name");
    user.isAdmin = AccountFields::requireBool(json, "is_admin");
    // roleOf takes the admin flag, so is_admin has to be read first.
    user.role = AccountFields::roleOf(json, user.isAdmin);
    user.isVerified = AccountFields::requireBool(json, "is_verified");
    const QString createdAt = requireText(json, "created_at");
    const auto parsed = parseIsoDateTime(createdAt);
    if (!parsed)
        throw FormatError(QStringLiteral("\"created_at\": \"%1\" is not an ISO 8601 date and time").arg(createdAt));
    // Only the QDateTime of the parsed value is kept.
    user.createdAt = parsed->dateTime;
    user.disabledFeatures = optionalTextList(json, "disabled_features");
    return user;
}

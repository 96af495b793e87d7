/*
 * Converts the signed-in user between JSON and memory in two forms, one with the token and one
 * without. Both readers share one helper for the common fields, and the full writer extends the
 * stored form, so a new field has to be added only to the helper and to toStoredJson().
 */
#include "data/models/auth_user.h"

#include "data/models/account_fields.h"

using namespace JsonFields;

namespace {

AuthUser readWithoutToken(const Json& json)
{
    requireObject(json, QStringLiteral("the user record"));
    AuthUser user;
    user.email = requireText(json, "email");
    user.displayName = requireText(json, "display_name");
    user.isAdmin = AccountFields::requireBool(json, "is_admin");
    // Needs `isAdmin` to be read first, since it decides the fallback role.
    user.role = AccountFields::roleOf(json, user.isAdmin);
    user.disabledFeatures = optionalTextList(json, "disabled_features");
    return user;
}

} // namespace

AuthUser AuthUser::fromJson(const Json& json)
{
    AuthUser user = readWithoutToken(json);
    user.token = requireText(json, "token");
    return user;
}

Json AuthUser::toJson() const
{
    // The JSON type keeps insertion order, so the token ends up as the last key.
    Json json = toStoredJson();
    json["token"] = JsonFields::toJson(token);
    return json;
}

AuthUser AuthUser::fromStoredJson(const Json& json, bool* hadToken)
{
    AuthUser user = readWithoutToken(json);
    const auto token = json.find("token");
    // A null token counts as absent, while one of another kind than text still throws.
    const bool present = token != json.end() && !token->is_null();
    if (present)
        user.token = requireText(json, "token");
    // Set only once the whole record has been read; after an exception the caller's flag is
    // unchanged.
    if (hadToken)
        *hadToken = present;
    return user;
}

Json AuthUser::toStoredJson() const
{
    return { { "email", JsonFields::toJson(email) }, { "display_name", JsonFields::toJson(displayName) },
        { "is_admin", isAdmin }, { "role", JsonFields::toJson(role) },
        { "disabled_features", JsonFields::toJson(disabledFeatures) } };
}

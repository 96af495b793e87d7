#pragma once

#include "data/models/json_fields.h"

// The signed-in user as the account service describes it.
struct AuthUser {
    QString email;
    QString displayName;
    bool isAdmin = false;
    QString role;
    QStringList disabledFeatures;
    QString token; // bearer token of the authenticated calls

    // Reads the service's record; every key but `role` and `disabled_features` is required.
    static AuthUser fromJson(const JsonFields::Json& json);
    // All six keys in order, `role` and `disabled_features` always present.
    JsonFields::Json toJson() const;

    // The stored session record: the same keys without `token`, which is kept in the system's
    // credential store instead. An older record may still hold the token; then it is read too.
    static AuthUser fromStoredJson(const JsonFields::Json& json, bool* hadToken = nullptr);
    JsonFields::Json toStoredJson() const;

    friend bool operator==(const AuthUser&, const AuthUser&) = default;
};

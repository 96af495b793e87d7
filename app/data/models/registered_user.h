#pragma once

#include "data/models/json_fields.h"

#include <QDateTime>

// One account in the administrator's list.
struct RegisteredUser {
    QString email;
    QString displayName;
    bool isAdmin = false;
    QString role;
    bool isVerified = false;
    QDateTime createdAt; // UTC when the service wrote a zone, local time otherwise
    QStringList disabledFeatures;

    static RegisteredUser fromJson(const JsonFields::Json& json);

    friend bool operator==(const RegisteredUser&, const RegisteredUser&) = default;
};

#pragma once

#include "data/models/json_fields.h"

// Readers shared by the account records of the remote service.
namespace AccountFields {

bool requireBool(const JsonFields::Json& object, const char* key);

// `role`, or when it is absent or null "admin" for an administrator and "student" otherwise.
QString roleOf(const JsonFields::Json& object, bool isAdmin);

} // namespace AccountFields

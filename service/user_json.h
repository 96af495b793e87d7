#pragma once

#include <nlohmann/json.hpp>

#include <QString>

#include <string>

namespace kalvoran {

struct UserRecord;

bool isAdminRole(const QString& role);

// The signed-in user: email, display_name, is_admin, role, disabled_features, token.
nlohmann::ordered_json authUserJson(const UserRecord& user, const std::string& token);

// One account of the administrator's list: email, display_name, is_admin, role,
// is_verified, created_at (ISO 8601, UTC), disabled_features.
nlohmann::ordered_json registeredUserJson(const UserRecord& user);

} // namespace kalvoran

/*
 * Translates roles to and from the service's names through one table, so both directions stay in
 * step.
 */
#include "features/admin/account_role.h"

#include <utility>

namespace AccountRole {

namespace {

    constexpr std::pair<Role, const char*> wireNames[] = {
        { Student, "student" },
        { Admin, "admin" },
        { Superadmin, "superadmin" },
    };

} // namespace

Role fromWire(const QString& wire)
{
    for (const auto& [role, name] : wireNames) {
        // The match is exact and case-sensitive: "Admin" gives Other.
        if (wire == QLatin1String(name))
            return role;
    }
    return Other;
}

QString wireName(Role role)
{
    for (const auto& [known, name] : wireNames) {
        if (known == role)
            return QString::fromLatin1(name);
    }
    return {};
}

} // namespace AccountRole

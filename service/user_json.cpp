/*
 * Builds the JSON objects that describe a user account, one with a session token and one with
 * account details; the ordered type keeps fields in the order of assignment.
 */
#include "user_json.h"

#include "account_store.h"

#include <QDateTime>

namespace kalvoran {

namespace {

    nlohmann::ordered_json featureList(const QStringList& features)
    {
        // Starting from array() makes an empty list come out as [] and not as null.
        auto list = nlohmann::ordered_json::array();
        for (const QString& feature : features)
            list.push_back(feature.toStdString());
        return list;
    }

} // namespace

bool isAdminRole(const QString& role)
{
    return role == QLatin1String("admin") || role == QLatin1String("superadmin");
}

nlohmann::ordered_json authUserJson(const UserRecord& user, const std::string& token)
{
    nlohmann::ordered_json json;
    json["email"] = user.email.toStdString();
    json["display_name"] = user.displayName.toStdString();
    // Derived from the role, so the two fields cannot disagree.
    json["is_admin"] = isAdminRole(user.role);
    json["role"] = user.role.toStdString();
    json["disabled_features"] = featureList(user.disabledFeatures);
    json["token"] = token;
    return json;
}

nlohmann::ordered_json registeredUserJson(const UserRecord& user)
{
    nlohmann::ordered_json json;
    json["email"] = user.email.toStdString();
    json["display_name"] = user.displayName.toStdString();
    json["is_admin"] = isAdminRole(user.role);
    json["role"] = user.role.toStdString();
    json["is_verified"] = user.isVerified;
    // ISODate drops the milliseconds: 1500 becomes 1970-01-01T00:00:01Z.
    json["created_at"] = QDateTime::fromMSecsSinceEpoch(user.createdAtMs, Qt::UTC).toString(Qt::ISODate).toStdString();
    json["disabled_features"] = featureList(user.disabledFeatures);
    return json;
}

} // namespace kalvoran

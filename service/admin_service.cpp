/*
 * Implements the administrator operations: listing and verifying users, mailing password resets,
 * and changing roles and disabled features. Calls start with requireAdmin or requireSuperadmin,
 * which sign the caller in and return an object that the operations take as a parameter, so a
 * permission check comes first. The target is then found by e-mail, changed in the store, and the
 * same change is made to the loaded record so that the reply shows the new state without another
 * read.
 */
#include "admin_service.h"

#include "account_service.h"
#include "api_error.h"
#include "user_json.h"
#include "verification_codes.h"

#include <QRegularExpression>

namespace kalvoran {

namespace {

    const QStringList roles = { QStringLiteral("student"), QStringLiteral("admin"), QStringLiteral("superadmin") };
    constexpr size_t maxFeatureKeys = 32;

} // namespace

// A vector of pairs keeps the order written here, and the ordered JSON object in
// toggleableFeatures carries it through to the client.
const std::vector<std::pair<std::string, std::string>>& AdminService::featureLabels()
{
    static const std::vector<std::pair<std::string, std::string>> labels = {
        { "mock_tests", "Mock Tests" },
        { "weekly_tests", "Weekly Test" },
        { "previous_papers", "Previous Papers" },
        { "crash_course", "40-Day Crash Course" },
    };
    return labels;
}

AdminCaller AdminService::requireAdmin(const std::string& authorization)
{
    UserRecord caller = m_accounts.authenticate(authorization);
    if (!isAdminRole(caller.role))
        throw ApiError(403, "Only administrators can do this.");
    return AdminCaller(std::move(caller));
}

SuperadminCaller AdminService::requireSuperadmin(const std::string& authorization)
{
    UserRecord caller = m_accounts.authenticate(authorization);
    if (caller.role != QLatin1String("superadmin"))
        throw ApiError(403, "Only a superadmin can do this.");
    return SuperadminCaller(std::move(caller));
}

// Returns a user or throws the 404, so callers need no check for a missing account. The length
// bound matches the longest address that sign-up accepts.
UserRecord AdminService::targetUser(const std::string& email)
{
    const QString key = AccountService::emailKeyOf(email);
    if (!key.isEmpty() && key.size() <= 254) {
        if (auto user = m_store.findUserByEmailKey(key))
            return *user;
    }
    throw ApiError(404, "No account is registered with this email.");
}

nlohmann::ordered_json AdminService::listUsers(const AdminCaller&)
{
    auto list = nlohmann::ordered_json::array();
    for (const UserRecord& user : m_store.listUsers())
        list.push_back(registeredUserJson(user));
    return list;
}

nlohmann::ordered_json AdminService::toggleableFeatures(const SuperadminCaller&)
{
    auto map = nlohmann::ordered_json::object();
    for (const auto& [key, label] : featureLabels())
        map[key] = label;
    return map;
}

nlohmann::ordered_json AdminService::verifyUser(const AdminCaller&, const std::string& email)
{
    UserRecord user = targetUser(email);
    m_store.markVerified(user.id);
    // A verification code still waiting has no use once the account is verified. Repeating the
    // whole call is harmless.
    m_store.deleteCode(user.id, VerificationCodes::verifyPurpose);
    user.isVerified = true;
    return registeredUserJson(user);
}

bool AdminService::sendPasswordReset(const AdminCaller&, const std::string& email)
{
    return m_accounts.sendCode(targetUser(email), VerificationCodes::resetPurpose);
}

nlohmann::ordered_json AdminService::changeRole(
    const SuperadminCaller& caller, const std::string& email, const std::string& role)
{
    const QString newRole = QString::fromStdString(role);
    // Held until the role is written, so checks and update act as one step. If two superadmins
    // demoted each other at once without it, both could count 2 and none would remain; with it,
    // the second finds its caller already demoted and gets a 403.
    const std::lock_guard lock(m_roleChanges);
    // The caller was checked before the lock; another change may have demoted them since.
    const auto current = m_store.findUserById(caller.user().id);
    if (!current || current->role != QLatin1String("superadmin"))
        throw ApiError(403, "Only a superadmin can do this.");
    if (!roles.contains(newRole))
        throw ApiError(400, "Role must be \"student\", \"admin\" or \"superadmin\".");
    UserRecord user = targetUser(email);
    if (user.id == current->id)
        throw ApiError(403, "You cannot change your own role.");
    // Counts only when a superadmin would lose the role; setting the same role again goes through.
    if (user.role == QLatin1String("superadmin") && newRole != user.role
        && m_store.countUsersWithRole(QStringLiteral("superadmin")) <= 1)
        throw ApiError(409, "The last superadmin cannot be demoted.");
    m_store.updateRole(user.id, newRole);
    user.role = newRole;
    return registeredUserJson(user);
}

nlohmann::ordered_json AdminService::setDisabledFeatures(
    const SuperadminCaller&, const std::string& email, const std::vector<std::string>& features)
{
    // Keys the service does not offer are kept: the app sends back whatever the account
    // already had. They must still look like keys.
    static thread_local const QRegularExpression keyShape(QStringLiteral("^[a-z0-9_]{1,64}$"));
    QStringList keys;
    for (const std::string& feature : features) {
        const QString key = QString::fromStdString(feature);
        if (!keyShape.match(key).hasMatch())
            throw ApiError(400, "disabled_features must hold feature keys such as \"mock_tests\".");
        // Repeats are dropped before the size check, so 40 copies of one key count as one. An
        // empty list is accepted and enables everything again.
        if (!keys.contains(key))
            keys << key;
    }
    if (static_cast<size_t>(keys.size()) > maxFeatureKeys)
        throw ApiError(400, "disabled_features holds too many keys.");
    // Looked up after the keys are checked, so a malformed list gives a 400 even when the e-mail
    // is unknown.
    UserRecord user = targetUser(email);
    m_store.updateDisabledFeatures(user.id, keys);
    user.disabledFeatures = keys;
    return registeredUserJson(user);
}

} // namespace kalvoran

#pragma once

#include "account_store.h"

#include <nlohmann/json.hpp>

#include <mutex>
#include <string>
#include <vector>

namespace kalvoran {

class AccountService;

// Proof that the caller's token and role were checked. Only AdminService makes them, so an
// operation cannot be reached without its check.
class AdminCaller {
public:
    const UserRecord& user() const { return m_user; }

private:
    friend class AdminService;
    explicit AdminCaller(UserRecord user)
        : m_user(std::move(user))
    {
    }
    UserRecord m_user;
};

class SuperadminCaller {
public:
    const UserRecord& user() const { return m_user; }

private:
    friend class AdminService;
    explicit SuperadminCaller(UserRecord user)
        : m_user(std::move(user))
    {
    }
    UserRecord m_user;
};

// The administrator operations: admin or superadmin may list, verify and send resets; only
// a superadmin may change roles and features. The check comes before the request body is
// read, so a refused caller learns nothing from validation messages.
class AdminService {
public:
    AdminService(AccountStore& store, AccountService& accounts)
        : m_store(store)
        , m_accounts(accounts)
    {
    }

    AdminCaller requireAdmin(const std::string& authorization);
    SuperadminCaller requireSuperadmin(const std::string& authorization);

    nlohmann::ordered_json listUsers(const AdminCaller& caller);
    nlohmann::ordered_json verifyUser(const AdminCaller& caller, const std::string& email);
    bool sendPasswordReset(const AdminCaller& caller, const std::string& email);
    nlohmann::ordered_json toggleableFeatures(const SuperadminCaller& caller);
    nlohmann::ordered_json changeRole(const SuperadminCaller& caller, const std::string& email, const std::string& role);
    nlohmann::ordered_json setDisabledFeatures(
        const SuperadminCaller& caller, const std::string& email, const std::vector<std::string>& features);

    // Key and label of every feature an administrator can switch off, in display order.
    static const std::vector<std::pair<std::string, std::string>>& featureLabels();

private:
    UserRecord targetUser(const std::string& email);

    AccountStore& m_store;
    AccountService& m_accounts;
    // Role changes run one at a time, so two superadmins demoting each other at once
    // cannot leave the service without one.
    std::mutex m_roleChanges;
};

} // namespace kalvoran

#pragma once

#include "account_store.h"
#include "clock.h"

#include <nlohmann/json.hpp>

#include <string>

namespace kalvoran {

class AccountLimits;
class Mailer;
class PasswordHasher;
class VerificationCodes;

// The self-service account operations. Every refusal is an ApiError with a `detail` fit to
// show; passwords, codes and tokens are only ever compared by hash.
class AccountService {
public:
    static constexpr qint64 tokenLifetimeMs = 30LL * 24 * 60 * 60 * 1000;

    AccountService(AccountStore& store, PasswordHasher& hasher, VerificationCodes& codes, Mailer& mailer,
        AccountLimits& limits, Clock clock);

    struct Registration {
        bool created = false; // false: an unverified account got a fresh code
        bool emailSent = false;
    };
    // `clientAddress` is the address of the connection's peer, what the limits count by.
    Registration registerAccount(const std::string& email, const std::string& password, const std::string& displayName,
        const std::string& clientAddress);
    nlohmann::ordered_json verify(const std::string& email, const std::string& code);
    bool resendCode(const std::string& email, const std::string& clientAddress);
    nlohmann::ordered_json login(const std::string& email, const std::string& password, const std::string& clientAddress);
    bool forgotPassword(const std::string& email, const std::string& clientAddress);
    void resetPassword(const std::string& email, const std::string& code, const std::string& newPassword);
    void changePassword(const std::string& email, const std::string& currentPassword, const std::string& newPassword);
    nlohmann::ordered_json me(const std::string& authorizationHeader);

    // The signed-in user behind an "Authorization: Bearer ..." header, or a 401.
    UserRecord authenticate(const std::string& authorizationHeader);

    // Sends a fresh code of `purpose` to the user; true when the e-mail went out.
    bool sendCode(const UserRecord& user, const QString& purpose);

    // A verified account made by the operator (create-admin); 409 when the e-mail is taken.
    UserRecord createVerifiedAccount(
        const std::string& email, const std::string& displayName, const std::string& password, const QString& role);

    static QString emailKeyOf(const std::string& email);

private:
    std::string issueToken(const UserRecord& user);
    std::optional<UserRecord> findUser(const std::string& email);

    AccountStore& m_store;
    PasswordHasher& m_hasher;
    VerificationCodes& m_codes;
    Mailer& m_mailer;
    AccountLimits& m_limits;
    Clock m_clock;
};

// Input rules shared by registration and create-admin. Each throws ApiError(400).
QString validEmail(const std::string& email);
QString validDisplayName(const std::string& displayName);
void checkNewPassword(const std::string& password, const char* fieldLabel);

} // namespace kalvoran

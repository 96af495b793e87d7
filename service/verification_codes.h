#pragma once

#include "clock.h"
#include "secrets.h"

#include <QString>

#include <string>

namespace kalvoran {

class AccountStore;
struct UserRecord;

// The 6-digit codes for e-mail verification and password reset: valid 15 minutes, at most
// five tries, and a new code voids the one before it.
class VerificationCodes {
public:
    static constexpr qint64 lifetimeMs = 15 * 60 * 1000;
    static constexpr int maxTries = 5;

    static inline const QString verifyPurpose = QStringLiteral("verify");
    static inline const QString resetPurpose = QStringLiteral("reset");

    VerificationCodes(AccountStore& store, CodeHasher hasher, Clock clock)
        : m_store(store)
        , m_hasher(std::move(hasher))
        , m_clock(std::move(clock))
    {
    }

    // Stores the hash of a fresh code and returns the code itself for the e-mail.
    std::string issue(const UserRecord& user, const QString& purpose);

    // Uses up the code when it matches; throws ApiError (400, 429) when it does not.
    void redeem(const UserRecord& user, const QString& purpose, const std::string& code);

    // The refusal for a code given for an e-mail that has no account; it reads exactly like
    // a wrong code so that it tells nothing about the address.
    [[noreturn]] static void refuseUnknown();

private:
    AccountStore& m_store;
    CodeHasher m_hasher;
    Clock m_clock;
};

} // namespace kalvoran

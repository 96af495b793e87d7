#pragma once

#include "clock.h"
#include "rate_limiter.h"

#include <QString>

#include <initializer_list>
#include <string>

namespace kalvoran {

// The defaults forgive a student who mistypes a password a few times and a school whose
// students share one address, while a guesser gets about forty tries an hour per account.
struct AccountLimitSettings {
    RateLimit signInFailuresPerAccount { 10, 15 };
    RateLimit signInFailuresPerAddress { 100, 15 };
    RateLimit codeRequestsPerEmail { 5, 60 };
    RateLimit codeRequestsPerAddress { 50, 60 };
    RateLimit registrationsPerAddress { 30, 60 };
};

// How often one e-mail or one client address may fail to sign in, have a code e-mailed, or
// sign up. A refusal is ApiError(429) with a Retry-After, thrown before any password is hashed
// or mail sent. E-mails are counted whether or not they have an account, so that a refusal
// tells nothing about the address.
class AccountLimits {
public:
    AccountLimits(const AccountLimitSettings& settings, const Clock& clock);

    // Counts as a failure of the account and of the address unless passwordAccepted() is called.
    class SignInAttempt {
    public:
        void passwordAccepted();

    private:
        friend class AccountLimits;
        SignInAttempt(AccountLimits& limits, std::string account, std::string address);

        AccountLimits& m_limits;
        std::string m_account;
        std::string m_address;
    };

    SignInAttempt startSignIn(const QString& emailKey, const std::string& clientAddress);
    void countCodeRequest(const QString& emailKey, const std::string& clientAddress);
    // A sign-up, and the code it e-mails.
    void countRegistration(const QString& emailKey, const std::string& clientAddress);

private:
    struct Charge {
        RateLimiter& limiter;
        const std::string& key;
        const char* refusal; // the wait is added
    };
    // Counts every charge or, when one is refused, none.
    static void chargeAll(std::initializer_list<Charge> charges);

    RateLimiter m_signInFailuresPerAccount;
    RateLimiter m_signInFailuresPerAddress;
    RateLimiter m_codeRequestsPerEmail;
    RateLimiter m_codeRequestsPerAddress;
    RateLimiter m_registrationsPerAddress;
};

} // namespace kalvoran

/*
 * Limits sign-ins, code requests and sign-ups by charging several rate limiters as one step. Each
 * public call lists its charges and hands them to chargeAll, which either lets them all stand or
 * undoes them and throws through refuse. Sign-in is charged in advance as if it had failed, and
 * the returned SignInAttempt takes the charge back once the password proves right.
 */
#include "account_limits.h"

#include "api_error.h"

namespace kalvoran {

namespace {

    const char* const tooManySignIns = "Too many sign-in attempts.";
    const char* const tooManyCodes = "Too many code requests.";
    const char* const tooManySignUps = "Too many sign-ups from this network.";

    std::string amountOf(qint64 amount, const char* unit)
    {
        return std::to_string(amount) + ' ' + unit + (amount == 1 ? "" : "s");
    }

    // "45 seconds", "1 minute", "15 minutes", "3 hours", "2 days": the wait rounded up.
    std::string waitText(qint64 seconds)
    {
        if (seconds < 60)
            return amountOf(seconds, "second");
        // Each unit is rounded up from the one before: 7141 seconds become 120 minutes, which are
        // shown as 2 hours, while 7140 seconds stay 119 minutes.
        const qint64 minutes = (seconds + 59) / 60;
        if (minutes < 120)
            return amountOf(minutes, "minute");
        const qint64 hours = (minutes + 59) / 60;
        if (hours < 48)
            return amountOf(hours, "hour");
        return amountOf((hours + 23) / 24, "day");
    }

    [[noreturn]] void refuse(const char* refusal, qint64 waitMs)
    {
        // Rounded up, so a wait of 1 ms is given as 1 second and not as 0. The text and the number
        // passed to ApiError come from the same value.
        const qint64 seconds = (waitMs + 999) / 1000;
        throw ApiError(429, std::string(refusal) + " Try again in " + waitText(seconds) + ".", int(seconds));
    }

} // namespace

AccountLimits::AccountLimits(const AccountLimitSettings& settings, const Clock& clock)
    : m_signInFailuresPerAccount(settings.signInFailuresPerAccount, clock)
    , m_signInFailuresPerAddress(settings.signInFailuresPerAddress, clock)
    , m_codeRequestsPerEmail(settings.codeRequestsPerEmail, clock)
    , m_codeRequestsPerAddress(settings.codeRequestsPerAddress, clock)
    , m_registrationsPerAddress(settings.registrationsPerAddress, clock)
{
}

void AccountLimits::chargeAll(std::initializer_list<Charge> charges)
{
    // Charges are tried in list order, so the first limiter that refuses decides the message and
    // the wait.
    for (auto charge = charges.begin(); charge != charges.end(); ++charge) {
        const qint64 waitMs = charge->limiter.acquire(charge->key);
        if (waitMs == 0)
            continue;
        // Gives back only the charges before the refused one; that one and those after it took
        // nothing.
        for (auto earlier = charges.begin(); earlier != charge; ++earlier)
            earlier->limiter.release(earlier->key);
        refuse(charge->refusal, waitMs);
    }
}

// Keeps a reference to the limits, so the AccountLimits object must outlive the attempt.
AccountLimits::SignInAttempt::SignInAttempt(AccountLimits& limits, std::string account, std::string address)
    : m_limits(limits)
    , m_account(std::move(account))
    , m_address(std::move(address))
{
}

void AccountLimits::SignInAttempt::passwordAccepted()
{
    // The owner is back: earlier mistypes are forgotten.
    m_limits.m_signInFailuresPerAccount.reset(m_account);
    // Gives back this attempt alone: an address can be shared, so one good sign-in must not clear
    // the failures of others.
    m_limits.m_signInFailuresPerAddress.release(m_address);
}

AccountLimits::SignInAttempt AccountLimits::startSignIn(const QString& emailKey, const std::string& clientAddress)
{
    // Charge holds its key by reference, so the string needs to live until chargeAll returns.
    const std::string account = emailKey.toStdString();
    chargeAll({ { m_signInFailuresPerAddress, clientAddress, tooManySignIns },
        { m_signInFailuresPerAccount, account, tooManySignIns } });
    return SignInAttempt(*this, account, clientAddress);
}

void AccountLimits::countCodeRequest(const QString& emailKey, const std::string& clientAddress)
{
    const std::string email = emailKey.toStdString();
    chargeAll(
        { { m_codeRequestsPerAddress, clientAddress, tooManyCodes }, { m_codeRequestsPerEmail, email, tooManyCodes } });
}

void AccountLimits::countRegistration(const QString& emailKey, const std::string& clientAddress)
{
    const std::string email = emailKey.toStdString();
    // A sign-up draws on the same code counters as countCodeRequest. If the e-mail's limit
    // refuses, both address charges are given back.
    chargeAll({ { m_registrationsPerAddress, clientAddress, tooManySignUps },
        { m_codeRequestsPerAddress, clientAddress, tooManyCodes }, { m_codeRequestsPerEmail, email, tooManyCodes } });
}

} // namespace kalvoran

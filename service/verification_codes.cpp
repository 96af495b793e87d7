/*
 * Issues one-time codes and redeems them against the account store, which keeps a hash and an
 * expiry time. Redeeming runs its checks in a fixed order: a code exists, it has not expired, a
 * try is left, the hash matches and the store can still consume it. The first check that fails
 * ends the call with an ApiError.
 */
#include "verification_codes.h"

#include "account_store.h"
#include "api_error.h"

namespace kalvoran {

namespace {

    const char* const wrongCode = "That code is not correct. Check the e-mail and try again.";
    const char* const expiredCode = "That code has expired. Request a new code.";
    const char* const noTriesLeft = "Too many incorrect tries. Request a new code.";

} // namespace

std::string VerificationCodes::issue(const UserRecord& user, const QString& purpose)
{
    const std::string code = randomCode();
    m_store.putCode(user.id, purpose, m_hasher.hash(user.id, purpose, code), m_clock() + lifetimeMs);
    return code;
}

void VerificationCodes::redeem(const UserRecord& user, const QString& purpose, const std::string& code)
{
    const auto stored = m_store.findCode(user.id, purpose);
    if (!stored)
        throw ApiError(400, wrongCode);
    if (m_clock() >= stored->expiresAtMs) {
        m_store.deleteCode(user.id, purpose);
        throw ApiError(400, expiredCode);
    }
    // The try is spent before the comparison, so a wrong guess counts against the limit too.
    if (!m_store.spendTry(user.id, purpose, maxTries))
        throw ApiError(429, noTriesLeft);
    const QString given = m_hasher.hash(user.id, purpose, code);
    if (!equalInConstantTime(given, stored->codeHash))
        throw ApiError(400, wrongCode);
    // A match is refused as a wrong code when the store reports that it consumed nothing.
    if (!m_store.consumeCode(user.id, purpose, given))
        throw ApiError(400, wrongCode);
}

void VerificationCodes::refuseUnknown()
{
    throw ApiError(400, wrongCode);
}

} // namespace kalvoran

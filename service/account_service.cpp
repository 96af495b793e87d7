/*
 * Runs sign-up, e-mail verification, login, password reset and session checks on top of the store,
 * hasher, code, mail and limit objects it is given. Users are looked up by a trimmed, lower-cased
 * e-mail key, while the address keeps the case it was typed in. Registration stores an unverified
 * account and mails a code; redeeming that code marks the account verified and returns a bearer
 * token, as a login does. The client gets the plain token and the store its hash, so a later
 * request is matched by hashing what the client presents. Refusals leave as ApiError with an HTTP
 * status.
 */
#include "account_service.h"

#include "account_limits.h"
#include "account_mail.h"
#include "api_error.h"
#include "mailer.h"
#include "secrets.h"
#include "user_json.h"
#include "verification_codes.h"

#include <QRegularExpression>
#include <QUuid>

namespace kalvoran {

namespace {

    const char* const badLogin = "Incorrect email or password.";
    const char* const notVerified
        = "Please verify your email before logging in. Check your inbox for the 6-digit code.";
    const char* const notSignedIn = "You are not signed in. Please log in.";
    const char* const sessionExpired = "Your session has expired. Please log in again.";

    // The e-mail and name limits are compared with QString sizes, in UTF-16 units; the password
    // and token limits are compared with std::string sizes, in bytes.
    constexpr qsizetype maxEmailLength = 254;
    constexpr qsizetype maxNameLength = 100;
    constexpr size_t maxPasswordBytes = 1024;
    constexpr size_t maxTokenLength = 512;

    // Matches 0x00 to 0x1f and 0x7f. Callers trim first, so what is left to find is a tab, line
    // break or similar inside the value.
    bool hasControlCharacter(const QString& text)
    {
        return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
    }

    std::string trimmedAscii(const std::string& text)
    {
        const auto first = text.find_first_not_of(" \t");
        // Text of nothing but blanks must leave here, because substr throws when its start is
        // npos. Otherwise "  ab " has its first character at 2 and its last at 3, giving a length
        // of 3 - 2 + 1 = 2.
        if (first == std::string::npos)
            return {};
        return text.substr(first, text.find_last_not_of(" \t") - first + 1);
    }

} // namespace

QString validEmail(const std::string& email)
{
    // Also keeps every character that could break an e-mail header out of the address.
    static thread_local const QRegularExpression shape(
        QStringLiteral(R"(^[^@\s<>()\[\]\\,;:"]+@[^@\s<>()\[\]\\,;:"]+\.[^@\s<>()\[\]\\,;:".]+$)"));
    const QString trimmed = QString::fromStdString(email).trimmed();
    if (trimmed.isEmpty() || trimmed.size() > maxEmailLength || hasControlCharacter(trimmed)
        || !shape.match(trimmed).hasMatch())
        throw ApiError(400, "Enter a valid email address.");
    return trimmed;
}

QString validDisplayName(const std::string& displayName)
{
    // Trimming comes first, so a name of only spaces counts as empty and outer blanks do not use
    // up the 100 characters.
    const QString trimmed = QString::fromStdString(displayName).trimmed();
    if (trimmed.isEmpty())
        throw ApiError(400, "Enter your name.");
    if (trimmed.size() > maxNameLength)
        throw ApiError(400, "Name must be at most 100 characters.");
    if (hasControlCharacter(trimmed))
        throw ApiError(400, "Name must not contain control characters.");
    return trimmed;
}

// The password is not trimmed, so blanks count. The minimum is measured after decoding UTF-8: five
// two-byte letters are 10 bytes but size 5, and are refused. The label starts the message, which
// lets sign-up and password changes share the rule.
void checkNewPassword(const std::string& password, const char* fieldLabel)
{
    if (QString::fromStdString(password).size() < 6)
        throw ApiError(400, std::string(fieldLabel) + " must be at least 6 characters.");
    if (password.size() > maxPasswordBytes)
        throw ApiError(400, std::string(fieldLabel) + " must be at most 1024 characters.");
}

// All but the clock are kept as references, so those objects must outlive the service.
AccountService::AccountService(AccountStore& store, PasswordHasher& hasher, VerificationCodes& codes, Mailer& mailer,
    AccountLimits& limits, Clock clock)
    : m_store(store)
    , m_hasher(hasher)
    , m_codes(codes)
    , m_mailer(mailer)
    , m_limits(limits)
    , m_clock(std::move(clock))
{
}

QString AccountService::emailKeyOf(const std::string& email)
{
    return QString::fromStdString(email).trimmed().toLower();
}

// An empty or over-long key is reported as unknown without a query, so callers treat it like an
// address that has no account.
std::optional<UserRecord> AccountService::findUser(const std::string& email)
{
    const QString key = emailKeyOf(email);
    if (key.isEmpty() || key.size() > maxEmailLength)
        return std::nullopt;
    return m_store.findUserByEmailKey(key);
}

// The code is issued before the mail is tried and is not withdrawn here if sending fails. A
// purpose other than the reset one gets the verification mail.
bool AccountService::sendCode(const UserRecord& user, const QString& purpose)
{
    const std::string code = m_codes.issue(user, purpose);
    return m_mailer.send(
        purpose == VerificationCodes::resetPurpose ? passwordResetMail(user, code) : verificationMail(user, code));
}

// Clears expired rows on the way, so old sessions go whenever somebody signs in. The plain token
// exists only in the return value; losing it means logging in again. The lifetime is 2,592,000,000
// ms, more than a signed 32-bit integer holds, hence qint64.
std::string AccountService::issueToken(const UserRecord& user)
{
    const qint64 now = m_clock();
    m_store.deleteExpiredTokens(now);
    const std::string token = newToken();
    m_store.insertToken(tokenHash(token), user.id, now + tokenLifetimeMs);
    return token;
}

AccountService::Registration AccountService::registerAccount(const std::string& email, const std::string& password,
    const std::string& displayName, const std::string& clientAddress)
{
    const QString address = validEmail(email);
    const QString name = validDisplayName(displayName);
    checkNewPassword(password, "Password");
    // Counted after the input checks and before the lookup and hashing: malformed requests do not
    // use up the limit, while repeated sign-ups for a taken address do.
    m_limits.countRegistration(address.toLower(), clientAddress);

    if (const auto existing = m_store.findUserByEmailKey(address.toLower())) {
        // Signing up again before verifying only sends a fresh code, and only to someone
        // who knows the password: otherwise a stranger could set the password of an
        // account that its owner then verifies.
        if (existing->isVerified || !m_hasher.verify(existing->passwordHash, password))
            throw ApiError(
                409, "An account with this email already exists. Log in, or use \"Forgot password?\" to set a new password.");
        // The key column needs no update, since the account was found by it and the new spelling
        // can differ only in letter case. The copy below carries the new values because sendCode
        // works from the record it is given, not from the store.
        m_store.updateProfile(existing->id, address, name);
        UserRecord user = *existing;
        user.email = address;
        user.displayName = name;
        return { false, sendCode(user, VerificationCodes::verifyPurpose) };
    }

    UserRecord user;
    user.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    user.email = address;
    user.emailKey = address.toLower();
    user.displayName = name;
    user.passwordHash = m_hasher.hash(password);
    user.role = QStringLiteral("student");
    user.createdAtMs = m_clock();
    // The lookup above found nobody, but another request may have registered the same address
    // since. The insert decides, and the loser gets the same 409.
    if (!m_store.insertUser(user))
        throw ApiError(409,
            "An account with this email already exists. Log in, or use \"Forgot password?\" to set a new password.");
    // The account stays even when the mail fails; emailSent tells the caller, and resendCode can
    // supply another code.
    return { true, sendCode(user, VerificationCodes::verifyPurpose) };
}

nlohmann::ordered_json AccountService::verify(const std::string& email, const std::string& code)
{
    const auto user = findUser(email);
    // The lines below dereference the user, so they rely on this call not returning.
    if (!user)
        VerificationCodes::refuseUnknown();
    if (user->isVerified)
        throw ApiError(409, "This account is already verified. Log in instead.");
    // No result is read from redeem, so a refused code has to arrive as an exception; marking the
    // account must stay after it.
    m_codes.redeem(*user, VerificationCodes::verifyPurpose, code);
    m_store.markVerified(user->id);
    // The loaded record still says unverified, so a corrected copy goes into the reply.
    UserRecord verified = *user;
    verified.isVerified = true;
    return authUserJson(verified, issueToken(verified));
}

bool AccountService::resendCode(const std::string& email, const std::string& clientAddress)
{
    // Charged before the lookup, so requests for addresses without an account count too.
    m_limits.countCodeRequest(emailKeyOf(email), clientAddress);
    const auto user = findUser(email);
    // An unknown address gets the same answer as a known one.
    if (!user)
        return true;
    if (user->isVerified)
        throw ApiError(409, "This account is already verified. Log in instead.");
    return sendCode(*user, VerificationCodes::verifyPurpose);
}

nlohmann::ordered_json AccountService::login(
    const std::string& email, const std::string& password, const std::string& clientAddress)
{
    // Started before the user is known, so attempts on unknown addresses go through the limits as
    // well. Both 401 exits leave without the call to passwordAccepted.
    AccountLimits::SignInAttempt attempt = m_limits.startSignIn(emailKeyOf(email), clientAddress);
    const auto user = findUser(email);
    if (!user) {
        // Hands the password to the hasher here too and answers with the same status and text as a
        // wrong password.
        m_hasher.verifyDummy(password);
        throw ApiError(401, badLogin);
    }
    if (!m_hasher.verify(user->passwordHash, password))
        throw ApiError(401, badLogin);
    // Comes before the verified check: a correct password counts as accepted even if the login
    // then ends in 403. That 403 is reached only by someone who knows the password.
    attempt.passwordAccepted();
    if (!user->isVerified)
        throw ApiError(403, notVerified);
    return authUserJson(*user, issueToken(*user));
}

bool AccountService::forgotPassword(const std::string& email, const std::string& clientAddress)
{
    m_limits.countCodeRequest(emailKeyOf(email), clientAddress);
    const auto user = findUser(email);
    if (!user)
        return true;
    // Unverified accounts may ask as well, since completing the reset also verifies them.
    return sendCode(*user, VerificationCodes::resetPurpose);
}

void AccountService::resetPassword(const std::string& email, const std::string& code, const std::string& newPassword)
{
    // Checked before the code is redeemed, so a password that is too short does not cost the user
    // the code.
    checkNewPassword(newPassword, "New password");
    const auto user = findUser(email);
    if (!user)
        VerificationCodes::refuseUnknown();
    m_codes.redeem(*user, VerificationCodes::resetPurpose, code);
    // The new hash is stored before the sessions are deleted. The other way round, a login with
    // the old password in between would leave a live session behind.
    m_store.updatePasswordHash(user->id, m_hasher.hash(newPassword));
    // The code proved the address, and a forgotten password may be a stolen one: every
    // session ends.
    m_store.markVerified(user->id);
    m_store.deleteCode(user->id, VerificationCodes::verifyPurpose);
    m_store.deleteTokensOfUser(user->id);
}

// The caller is identified by e-mail and current password, not by a bearer token. An unknown
// address fails with the same 401 as a wrong password.
void AccountService::changePassword(
    const std::string& email, const std::string& currentPassword, const std::string& newPassword)
{
    checkNewPassword(newPassword, "New password");
    const auto user = findUser(email);
    if (!user) {
        m_hasher.verifyDummy(currentPassword);
        throw ApiError(401, "Current password is incorrect.");
    }
    if (!m_hasher.verify(user->passwordHash, currentPassword))
        throw ApiError(401, "Current password is incorrect.");
    if (!user->isVerified)
        throw ApiError(403, notVerified);
    m_store.updatePasswordHash(user->id, m_hasher.hash(newPassword));
}

UserRecord AccountService::authenticate(const std::string& authorizationHeader)
{
    const std::string header = trimmedAscii(authorizationHeader);
    if (header.empty())
        throw ApiError(401, notSignedIn);
    const auto space = header.find(' ');
    // Without a space, find gives npos and substr returns the whole header as the scheme; the
    // token is then empty and the request is refused. "Bearer abc" splits into "bearer" and "abc".
    std::string scheme = header.substr(0, space);
    std::transform(scheme.begin(), scheme.end(), scheme.begin(), [](unsigned char c) { return std::tolower(c); });
    const std::string token = space == std::string::npos ? std::string() : trimmedAscii(header.substr(space + 1));
    if (scheme != "bearer" || token.empty())
        throw ApiError(401, notSignedIn);
    if (token.size() > maxTokenLength)
        throw ApiError(401, sessionExpired);
    // The query itself compares the expiry with the current time, so an expired token and an
    // unknown one both end as an expired session.
    const auto user = m_store.findUserByToken(tokenHash(token), m_clock());
    if (!user)
        throw ApiError(401, sessionExpired);
    return *user;
}

nlohmann::ordered_json AccountService::me(const std::string& authorizationHeader)
{
    const UserRecord user = authenticate(authorizationHeader);
    // authenticate has already accepted this header, so it holds a space followed by a token. The
    // reply repeats that token; no new one is issued and its expiry does not move.
    const std::string header = trimmedAscii(authorizationHeader);
    return authUserJson(user, trimmedAscii(header.substr(header.find(' ') + 1)));
}

// Skips the limits and the mailed code, and stores the role exactly as passed, so the caller must
// supply a valid one.
UserRecord AccountService::createVerifiedAccount(
    const std::string& email, const std::string& displayName, const std::string& password, const QString& role)
{
    UserRecord user;
    user.email = validEmail(email);
    user.displayName = validDisplayName(displayName);
    checkNewPassword(password, "Password");
    user.id = QUuid::createUuid().toString(QUuid::WithoutBraces);
    user.emailKey = user.email.toLower();
    user.passwordHash = m_hasher.hash(password);
    user.role = role;
    user.isVerified = true;
    user.createdAtMs = m_clock();
    if (!m_store.insertUser(user))
        throw ApiError(409, "An account with this email already exists.");
    return user;
}

} // namespace kalvoran

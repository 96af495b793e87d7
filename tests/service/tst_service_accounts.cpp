// The account routes over real HTTP: the whole account life, every refusal, code expiry and
// the try limit, session tokens, and requests that are malformed on purpose.

#include "service_harness.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTest>
#include <QtConcurrent>

using json = nlohmann::ordered_json;

namespace {

// Kept in the order the service sends them, since keysOf keeps that order and the comparison is of
// whole lists.
const QStringList authUserKeys = { "email", "display_name", "is_admin", "role", "disabled_features", "token" };
// Expected for a wrong, used or replaced code and also for an unknown address, so the answer does
// not tell these cases apart.
const QString wrongCode = QStringLiteral("That code is not correct. Check the e-mail and try again.");
// One text for a wrong password and for an unknown address, so signing in does not reveal who has
// an account.
const QString badLogin = QStringLiteral("Incorrect email or password.");
// Expected only where the right password was given for an account that is still waiting for its
// code.
const QString notVerified
    = QStringLiteral("Please verify your email before logging in. Check your inbox for the 6-digit code.");

// nlohmann turns a braced list of pairs that each begin with a string into an object, so this is
// {"email": ..., "password": ...}.
json credentials(const QString& email, const QString& password)
{
    return { { "email", email.toStdString() }, { "password", password.toStdString() } };
}

json registration(const QString& email, const QString& password, const QString& name)
{
    return { { "email", email.toStdString() }, { "password", password.toStdString() },
        { "display_name", name.toStdString() } };
}

} // namespace

// Each test starts a ServiceHarness of its own, once for every data row, so no account, mail or
// clock setting passes from one to the next. The tests can run singly and in whatever order. A
// slot whose name ends in _data fills the table for the slot of the same name, whose QFETCH lines
// must name the same columns and types.
class TestServiceAccounts : public QObject {
    Q_OBJECT

private slots:
    void accountLife();
    void loginRefusals_data();
    void loginRefusals();
    void registrationRefusals_data();
    void registrationRefusals();
    void signingUpAgainBeforeVerifying();
    void codeExpiry_data();
    void codeExpiry();
    void codeTryLimit_data();
    void codeTryLimit();
    void newCodeVoidsOldOne_data();
    void newCodeVoidsOldOne();
    void codeRequestsForUnknownOrVerifiedAccounts();
    void undeliverableMailIsReported();
    void changePasswordRefusals_data();
    void changePasswordRefusals();
    void sessionHeaders_data();
    void sessionHeaders();
    void tokenExpiry();
    void malformedRequests_data();
    void malformedRequests();
    void unknownRoutesAndMethods_data();
    void unknownRoutesAndMethods();
    void foreignHostNameRefused();
    void oneEmailRegisteredConcurrently();
    void secretsNeverStoredOrLogged();
};

// Takes one account through its whole life. The steps build on one another: tokens, passwords and
// the number of mails at each point come from the steps before, so a new step in the middle can
// upset the checks after it.
void TestServiceAccounts::accountLife()
{
    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    const QString email = QStringLiteral("Asha.Rao@example.com");

    // The spaces around the address and the name are deliberate: the checks further down expect
    // both without them, in the mail and in the user object.
    HttpReply reply = service.post("/api/auth/register",
        registration(QStringLiteral("  ") + email + QStringLiteral(" "), "first-pass", "  Asha Rao "));
    QCOMPARE(reply.status, 201);
    // Compares the raw bytes, so an added field or a change in the JSON spacing shows up here.
    QCOMPARE(reply.body, QByteArray(R"({"email_sent":true})"));
    QVERIFY(reply.headers.value("content-type").startsWith("application/json"));

    // The code went to a private RFC 5322 file in the outbox.
    const QStringList mails = service.outboxFiles();
    QCOMPARE(mails.size(), 1);
    // In Qt's permission flags 0x0070 is the group and 0x0007 is everyone else; masked with 0x0077
    // the result must be empty, which leaves access to the owner alone.
    QCOMPARE(QFileInfo(mails.first()).permissions() & 0x0077, QFileDevice::Permissions());
    QFile mail(mails.first());
    QVERIFY(mail.open(QIODevice::ReadOnly));
    const QByteArray message = mail.readAll();
    // The line breaks on both sides make sure that this is a full header line and not part of
    // another one.
    QVERIFY(message.contains("\r\nTo: <Asha.Rao@example.com>\r\n"));
    QVERIFY(message.contains("\r\nSubject: Your Veltrasa verification code\r\n"));
    QVERIFY(message.startsWith("From: "));
    // The empty line is where the headers end, so the greeting has to be the first text of the
    // body.
    QVERIFY(message.contains("\r\n\r\nHello Asha Rao,"));
    const auto code = service.latestCodeFor(email);
    QVERIFY(code.has_value());

    // Not verified yet: signing in is refused with its own message.
    reply = service.post("/api/auth/login", credentials(email, "first-pass"));
    QCOMPARE(reply.status, 403);
    QCOMPARE(reply.detail(), notVerified);

    // Verifying signs in; the address is looked up whatever its case.
    reply = service.post("/api/auth/verify", { { "email", "asha.rao@EXAMPLE.com" }, { "code", *code } });
    // The code was issued for the address in another letter case, yet it is accepted here.
    QCOMPARE(reply.status, 200);
    json user = reply.json();
    QCOMPARE(keysOf(user), authUserKeys);
    // The address comes back as it was first registered, not as it was typed for verifying.
    QCOMPARE(text(user["email"]), email);
    QCOMPARE(text(user["display_name"]), QStringLiteral("Asha Rao"));
    COMPARE_JSON(user["is_admin"], json(false));
    QCOMPARE(text(user["role"]), QStringLiteral("student"));
    COMPARE_JSON(user["disabled_features"], json::array());
    const QString firstToken = text(user["token"]);
    QCOMPARE(firstToken.size(), 43);

    reply = service.post("/api/auth/login", credentials(email, "first-pass"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(keysOf(reply.json()), authUserKeys);
    const QString loginToken = text(reply.json()["token"]);
    // A second sign-in makes a session of its own and does not hand out the token from verifying
    // again.
    QVERIFY(loginToken != firstToken);

    reply = service.get("/api/auth/me", loginToken);
    QCOMPARE(reply.status, 200);
    QCOMPARE(keysOf(reply.json()), authUserKeys);
    // The reply repeats the token that was sent, so asking who is signed in does not exchange it
    // for a new one.
    QCOMPARE(text(reply.json()["token"]), loginToken);
    QCOMPARE(text(reply.json()["email"]), email);

    // Sent without a session token: the address and the current password in the body are what
    // authorises the change.
    reply = service.post("/api/auth/change-password",
        { { "email", email.toStdString() }, { "current_password", "first-pass" }, { "new_password", "second-pass" } });
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.json().is_object());
    // The old password has to stop working as well as the new one start, hence a sign-in with
    // each.
    QCOMPARE(service.post("/api/auth/login", credentials(email, "first-pass")).status, 401);
    QCOMPARE(service.post("/api/auth/login", credentials(email, "second-pass")).status, 200);
    // Changing a known password keeps the sessions.
    QCOMPARE(service.get("/api/auth/me", loginToken).status, 200);

    reply = service.post("/api/auth/forgot-password", { { "email", email.toStdString() } });
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, QByteArray(R"({"email_sent":true})"));
    // latestCodeFor takes the newest message to the address, which is now the reset mail and no
    // longer the one from signing up.
    const auto resetCode = service.latestCodeFor(email);
    QVERIFY(resetCode.has_value());
    // Two mails in all: one from registering and one from the reset request. Changing the password
    // sent none.
    QCOMPARE(service.outboxFiles().size(), 2);
    QFile resetMail(service.outboxFiles().last());
    QVERIFY(resetMail.open(QIODevice::ReadOnly));
    QVERIFY(resetMail.readAll().contains("Subject: Your Veltrasa password reset code"));

    reply = service.post("/api/auth/reset-password",
        { { "email", email.toStdString() }, { "code", *resetCode }, { "new_password", "third-pass" } });
    QCOMPARE(reply.status, 200);
    QVERIFY(reply.json().is_object());
    // A reset ends every session and the code cannot be used twice.
    QCOMPARE(service.get("/api/auth/me", loginToken).status, 401);
    // The same code again, with yet another password. The answer is that of a code that was never
    // issued.
    reply = service.post("/api/auth/reset-password",
        { { "email", email.toStdString() }, { "code", *resetCode }, { "new_password", "fourth-pass" } });
    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.detail(), wrongCode);

    // Neither the password before the reset nor the refused fourth one may work; the sign-in below
    // shows that the third is in force.
    QCOMPARE(service.post("/api/auth/login", credentials(email, "second-pass")).status, 401);
    reply = service.post("/api/auth/login", credentials(email, "third-pass"));
    QCOMPARE(reply.status, 200);
    QCOMPARE(text(reply.json()["display_name"]), QStringLiteral("Asha Rao"));
}

// The rows rely on two accounts that loginRefusals creates, one verified and one pending, both
// with the password "right-pass". What differs between rows is only what the client sends.
void TestServiceAccounts::loginRefusals_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");

    QTest::newRow("wrong password") << "verified@example.com"
                                    << "not-it" << 401 << badLogin;
    // Uses a password that is right for other accounts, so the unknown address is the sole reason
    // for the refusal.
    QTest::newRow("unknown e-mail") << "nobody@example.com"
                                    << "right-pass" << 401 << badLogin;
    QTest::newRow("password differs in case") << "verified@example.com"
                                              << "RIGHT-PASS" << 401 << badLogin;
    // Passwords are taken exactly as typed, unlike the address and the name, whose outer spaces
    // are removed on signing up.
    QTest::newRow("password with a trailing space") << "verified@example.com"
                                                    << "right-pass " << 401 << badLogin;
    // An empty text counts as a wrong password and gets 401, not the 400 that a missing field
    // gets.
    QTest::newRow("empty password") << "verified@example.com"
                                    << "" << 401 << badLogin;
    // The right password is what earns the 403 with its hint about the inbox; the next row shows
    // that a wrong one gets the common 401.
    QTest::newRow("unverified, right password") << "pending@example.com"
                                                << "right-pass" << 403 << notVerified;
    // The password is checked first, so a stranger learns nothing about verification.
    QTest::newRow("unverified, wrong password") << "pending@example.com"
                                                << "not-it" << 401 << badLogin;
}

void TestServiceAccounts::loginRefusals()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(int, status);
    QFETCH(QString, detail);

    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    QVERIFY(!service.registerAndVerify("verified@example.com", "right-pass").isEmpty());
    // Registered but not verified, so this account stays pending for the two rows that need it.
    QCOMPARE(
        service.post("/api/auth/register", registration("pending@example.com", "right-pass", "Pending")).status, 201);

    const HttpReply reply = service.post("/api/auth/login", credentials(email, password));
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.detail(), detail);
    // Exactly one key: a refusal must not carry a token or anything else about the account.
    QCOMPARE(keysOf(reply.json()), QStringList { "detail" });
}

// Each row breaks one rule and keeps the other two values acceptable, so the expected text can
// come from that rule alone.
void TestServiceAccounts::registrationRefusals_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");

    const QString taken = QStringLiteral(
        "An account with this email already exists. Log in, or use \"Forgot password?\" to set a new password.");
    const QString badEmail = QStringLiteral("Enter a valid email address.");
    QTest::newRow("verified e-mail taken") << "taken@example.com"
                                           << "whatever1"
                                           << "Other" << 409 << taken;
    // Addresses that differ only in letter case count as the same account.
    QTest::newRow("taken, other case") << "TAKEN@example.com"
                                       << "whatever1"
                                       << "Other" << 409 << taken;
    QTest::newRow("no at sign") << "taken.example.com"
                                << "secret1"
                                << "A" << 400 << badEmail;
    // A host name without a dot is refused, although some mail systems would deliver to it.
    QTest::newRow("no dot in domain") << "a@localhost"
                                      << "secret1"
                                      << "A" << 400 << badEmail;
    QTest::newRow("space inside") << "a b@example.com"
                                  << "secret1"
                                  << "A" << 400 << badEmail;
    // The address is written into the To line of a mail. If the line break were let through, the
    // rest would become a header of its own and add a recipient.
    QTest::newRow("header break") << "a@example.com\r\nBcc: x@y.z"
                                  << "secret1"
                                  << "A" << 400 << badEmail;
    // The address stands between angle brackets in the To line, so this character would end it too
    // early.
    QTest::newRow("angle bracket") << "a>@example.com"
                                   << "secret1"
                                   << "A" << 400 << badEmail;
    QTest::newRow("empty e-mail") << ""
                                  << "secret1"
                                  << "A" << 400 << badEmail;
    // One character below the minimum of six, to catch a limit that is off by one.
    QTest::newRow("five characters") << "new@example.com"
                                     << "12345"
                                     << "A" << 400 << "Password must be at least 6 characters.";
    // A name made of spaces counts as empty, in keeping with the trimming that accountLife checks.
    QTest::newRow("blank name") << "new@example.com"
                                << "secret1"
                                << "   " << 400 << "Enter your name.";
    // 101 characters, one more than allowed.
    QTest::newRow("long name") << "new@example.com"
                               << "secret1" << QString(101, QLatin1Char('n')) << 400
                               << "Name must be at most 100 characters.";
    QTest::newRow("control character in name") << "new@example.com"
                                               << "secret1"
                                               << "A\nB" << 400 << "Name must not contain control characters.";
}

void TestServiceAccounts::registrationRefusals()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, name);
    QFETCH(int, status);
    QFETCH(QString, detail);

    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    QVERIFY(!service.registerAndVerify("taken@example.com", "owner-pass").isEmpty());
    // The taken account has caused a mail already, so the test compares with this count and not
    // with zero.
    const int mailsBefore = service.outboxFiles().size();

    const HttpReply reply = service.post("/api/auth/register", registration(email, password, name));
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.detail(), detail);
    // A refused registration must not send mail, neither to a new address nor to the owner of the
    // taken one.
    QCOMPARE(service.outboxFiles().size(), mailsBefore);
    // The owner's account is untouched.
    QVERIFY(!service.login("taken@example.com", "owner-pass").isEmpty());
}

// For an account that is still pending, the password decides what signing up again does: another
// password gets 409 and changes nothing, the same one gets 200, a new code and the new name.
void TestServiceAccounts::signingUpAgainBeforeVerifying()
{
    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    QCOMPARE(
        service.post("/api/auth/register", registration("late@example.com", "owner-pass", "Late Owner")).status, 201);
    const auto firstCode = service.latestCodeFor("late@example.com");
    QVERIFY(firstCode.has_value());

    // A stranger cannot replace the password of an account waiting for verification.
    HttpReply reply = service.post("/api/auth/register", registration("late@example.com", "stranger-pass", "Stranger"));
    QCOMPARE(reply.status, 409);
    // Still the one mail from the first registration: the refused attempt must not send the owner
    // another code.
    QCOMPARE(service.outboxFiles().size(), 1);

    // The owner signing up again gets a fresh code; the first one stops working.
    reply = service.post("/api/auth/register", registration("late@example.com", "owner-pass", "Late Owner Renamed"));
    // 200 and not 201, because the account was there already.
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, QByteArray(R"({"email_sent":true})"));
    QCOMPARE(service.outboxFiles().size(), 2);
    const auto secondCode = service.latestCodeFor("late@example.com");
    QVERIFY(secondCode.has_value());
    // Two random codes can be equal, and then the old one would rightly work; the check is left
    // out in that case to keep the test from failing by chance.
    if (*secondCode != *firstCode)
        QCOMPARE(
            service.post("/api/auth/verify", { { "email", "late@example.com" }, { "code", *firstCode } }).status, 400);
    reply = service.post("/api/auth/verify", { { "email", "late@example.com" }, { "code", *secondCode } });
    QCOMPARE(reply.status, 200);
    // The name given with the second registration replaces the first one.
    QCOMPARE(text(reply.json()["display_name"]), QStringLiteral("Late Owner Renamed"));
    // login() gives an empty string when it is refused, so this shows that the password from the
    // 409 attempt was not stored.
    QVERIFY(service.login("late@example.com", "stranger-pass").isEmpty());
    QVERIFY(!service.login("late@example.com", "owner-pass").isEmpty());
}

// The limit is tested on both sides: at 899,999 ms the code still works, at 900,000 ms it has
// expired.
void TestServiceAccounts::codeExpiry_data()
{
    QTest::addColumn<QByteArray>("purpose");
    QTest::addColumn<qint64>("waitMs");
    QTest::addColumn<int>("status");

    const qint64 fifteenMinutes = 15 * 60 * 1000;
    QTest::newRow("verify, just in time") << QByteArray("verify") << fifteenMinutes - 1 << 200;
    QTest::newRow("verify, at 15 minutes") << QByteArray("verify") << fifteenMinutes << 400;
    // The LL suffix makes the product a 64-bit value, as the qint64 column requires; a plain int
    // would not match the column type.
    QTest::newRow("verify, a day later") << QByteArray("verify") << 24 * 60 * 60 * 1000LL << 400;
    QTest::newRow("reset, just in time") << QByteArray("reset") << fifteenMinutes - 1 << 200;
    QTest::newRow("reset, at 15 minutes") << QByteArray("reset") << fifteenMinutes << 400;
}

void TestServiceAccounts::codeExpiry()
{
    QFETCH(QByteArray, purpose);
    QFETCH(qint64, waitMs);
    QFETCH(int, status);

    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    const QString email = QStringLiteral("clock@example.com");
    QCOMPARE(service.post("/api/auth/register", registration(email, "owner-pass", "Clock")).status, 201);
    // The account is left unverified here, so the rows for "reset" also show that a password reset
    // works before verification.
    if (purpose == "reset")
        QCOMPARE(service.post("/api/auth/forgot-password", { { "email", email.toStdString() } }).status, 200);
    // For "reset" there are two mails by now, and this picks the newer one with the reset code.
    const auto code = service.latestCodeFor(email);
    QVERIFY(code.has_value());

    // Sends the same code each time, so the second call below differs from the first only in the
    // clock.
    const auto attempt = [&] {
        return purpose == "verify"
            ? service.post("/api/auth/verify", { { "email", email.toStdString() }, { "code", *code } })
            : service.post("/api/auth/reset-password",
                { { "email", email.toStdString() }, { "code", *code }, { "new_password", "new-pass-1" } });
    };
    // Moves the service's clock and does not wait, so even the row with a whole day takes no
    // longer than the others.
    service.advanceClock(waitMs);
    const HttpReply reply = attempt();
    QCOMPARE(reply.status, status);
    if (status == 400) {
        QCOMPARE(reply.detail(), QStringLiteral("That code has expired. Request a new code."));
        // An expired code is gone for good, even if the clock were turned back.
        service.advanceClock(-waitMs);
        // With the clock back at the start, the code would be in time again if it were still
        // stored. The answer for a wrong code shows that the first try removed it.
        QCOMPARE(attempt().detail(), wrongCode);
    }
}

// Five tries are allowed. After four wrong ones the right code still works as the fifth; after
// five wrong ones even the right code gets 429.
void TestServiceAccounts::codeTryLimit_data()
{
    QTest::addColumn<QByteArray>("purpose");
    QTest::addColumn<int>("wrongTries");
    QTest::addColumn<int>("status");

    QTest::newRow("verify, right on the fifth try") << QByteArray("verify") << 4 << 200;
    QTest::newRow("verify, after five wrong tries") << QByteArray("verify") << 5 << 429;
    QTest::newRow("reset, right on the fifth try") << QByteArray("reset") << 4 << 200;
    QTest::newRow("reset, after five wrong tries") << QByteArray("reset") << 5 << 429;
}

void TestServiceAccounts::codeTryLimit()
{
    QFETCH(QByteArray, purpose);
    QFETCH(int, wrongTries);
    QFETCH(int, status);

    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    const QString email = QStringLiteral("tries@example.com");
    QCOMPARE(service.post("/api/auth/register", registration(email, "owner-pass", "Tries")).status, 201);
    if (purpose == "reset")
        QCOMPARE(service.post("/api/auth/forgot-password", { { "email", email.toStdString() } }).status, 200);
    const auto code = service.latestCodeFor(email);
    QVERIFY(code.has_value());
    // Must differ from the real code, or the first "wrong" try would succeed; 111111 is used in
    // the rare case that the code is 000000.
    const std::string wrong = *code == "000000" ? "111111" : "000000";

    const auto attempt = [&](const std::string& given) {
        return purpose == "verify"
            ? service.post("/api/auth/verify", { { "email", email.toStdString() }, { "code", given } })
            : service.post("/api/auth/reset-password",
                { { "email", email.toStdString() }, { "code", given }, { "new_password", "new-pass-1" } });
    };
    // The fifth wrong try is still answered with 400 like the others; the limit shows itself only
    // on the try after it.
    for (int i = 0; i < wrongTries; ++i) {
        const HttpReply reply = attempt(wrong);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.detail(), wrongCode);
    }
    const HttpReply reply = attempt(*code);
    QCOMPARE(reply.status, status);
    if (status == 429) {
        QCOMPARE(reply.detail(), QStringLiteral("Too many incorrect tries. Request a new code."));
        // A new code gives five new tries.
        QCOMPARE(service
                     .post(purpose == "verify" ? "/api/auth/resend-code" : "/api/auth/forgot-password",
                         { { "email", email.toStdString() } })
                     .status,
            200);
        // Works on the first try with the new code, so the count of wrong tries belongs to the
        // code and not to the account.
        QCOMPARE(attempt(*service.latestCodeFor(email)).status, 200);
    }
}

// The same rule is checked for both kinds of code, each through the route that issues it again.
void TestServiceAccounts::newCodeVoidsOldOne_data()
{
    QTest::addColumn<QByteArray>("purpose");
    QTest::newRow("verification via resend-code") << QByteArray("verify");
    QTest::newRow("reset via forgot-password") << QByteArray("reset");
}

void TestServiceAccounts::newCodeVoidsOldOne()
{
    QFETCH(QByteArray, purpose);

    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    const QString email = QStringLiteral("again@example.com");
    QCOMPARE(service.post("/api/auth/register", registration(email, "owner-pass", "Again")).status, 201);
    // For "verify" the route replaces the code sent on registering; for "reset" the first request
    // creates a code and the later ones replace it.
    const QByteArray route = purpose == "verify" ? "/api/auth/resend-code" : "/api/auth/forgot-password";
    const auto attempt = [&](const std::string& given) {
        return purpose == "verify"
            ? service.post("/api/auth/verify", { { "email", email.toStdString() }, { "code", given } })
            : service.post("/api/auth/reset-password",
                { { "email", email.toStdString() }, { "code", given }, { "new_password", "new-pass-1" } });
    };

    // Draw codes until two differ (equal six-digit codes happen once in a million).
    HttpReply reply = service.post(route, { { "email", email.toStdString() } });
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, QByteArray(R"({"email_sent":true})"));
    const std::string oldCode = *service.latestCodeFor(email);
    // Starting out equal makes the loop ask for at least one further code.
    std::string newCode = oldCode;
    while (newCode == oldCode) {
        QCOMPARE(service.post(route, { { "email", email.toStdString() } }).status, 200);
        newCode = *service.latestCodeFor(email);
    }
    // The old code is tried first because a successful try uses up the new one. It costs one wrong
    // try, which is within the five allowed.
    reply = attempt(oldCode);
    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.detail(), wrongCode);
    QCOMPARE(attempt(newCode).status, 200);
}

void TestServiceAccounts::codeRequestsForUnknownOrVerifiedAccounts()
{
    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    QVERIFY(!service.registerAndVerify("done@example.com", "owner-pass").isEmpty());
    // The mail from registering is in the outbox already; the counts below must come back to this
    // number.
    const int mails = service.outboxFiles().size();

    // An unknown address gets the answer a known one would; nothing is sent.
    HttpReply reply = service.post("/api/auth/forgot-password", { { "email", "ghost@example.com" } });
    QCOMPARE(reply.status, 200);
    QCOMPARE(reply.body, QByteArray(R"({"email_sent":true})"));
    // Asking for a new code behaves the same way as the reset request: 200 for an address nobody
    // has registered.
    reply = service.post("/api/auth/resend-code", { { "email", "ghost@example.com" } });
    QCOMPARE(reply.status, 200);
    QCOMPARE(service.outboxFiles().size(), mails);

    // Verifying with an unknown address reads like a mistyped code, so a client cannot tell from
    // it whether the account exists.
    reply = service.post("/api/auth/verify", { { "email", "ghost@example.com" }, { "code", "123456" } });
    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.detail(), wrongCode);
    reply = service.post("/api/auth/reset-password",
        { { "email", "ghost@example.com" }, { "code", "123456" }, { "new_password", "whatever1" } });
    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.detail(), wrongCode);

    // A verified account is told so, both when it asks for a new code and when it sends one;
    // whether the code is right no longer matters.
    const QString alreadyVerified = QStringLiteral("This account is already verified. Log in instead.");
    reply = service.post("/api/auth/resend-code", { { "email", "done@example.com" } });
    QCOMPARE(reply.status, 409);
    QCOMPARE(reply.detail(), alreadyVerified);
    reply = service.post("/api/auth/verify", { { "email", "done@example.com" }, { "code", "123456" } });
    QCOMPARE(reply.status, 409);
    QCOMPARE(reply.detail(), alreadyVerified);
    // Without a pending reset code, a reset is a wrong code.
    reply = service.post("/api/auth/reset-password",
        { { "email", "done@example.com" }, { "code", "123456" }, { "new_password", "whatever1" } });
    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.detail(), wrongCode);
    // None of the requests since the count was taken may have sent mail, to either address.
    QCOMPARE(service.outboxFiles().size(), mails);
}

void TestServiceAccounts::undeliverableMailIsReported()
{
    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    // A file where the outbox folder should be: nothing can be written.
    const QString outbox = service.settings().outboxDir();
    // The folder has to go first, since a file cannot take the name of a folder that exists.
    QVERIFY(QDir(outbox).removeRecursively());
    QFile blocker(outbox);
    // Opening for writing creates the file. It stays empty, as its being there is enough to get in
    // the way.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    HttpReply reply = service.post("/api/auth/register", registration("unlucky@example.com", "owner-pass", "Unlucky"));
    // Registering still succeeds with 201 when the mail cannot be written; only email_sent tells
    // the client that no code is on its way.
    QCOMPARE(reply.status, 201);
    QCOMPARE(reply.body, QByteArray(R"({"email_sent":false})"));
    reply = service.post("/api/auth/forgot-password", { { "email", "unlucky@example.com" } });
    QCOMPARE(reply.body, QByteArray(R"({"email_sent":false})"));

    // The account exists all the same, and the next code arrives once mail works again.
    QVERIFY(QFile::remove(outbox));
    // The test removed the blocking file but did not make the folder again, so sending works here
    // only if the service creates the folder itself.
    reply = service.post("/api/auth/resend-code", { { "email", "unlucky@example.com" } });
    QCOMPARE(reply.body, QByteArray(R"({"email_sent":true})"));
    const auto code = service.latestCodeFor("unlucky@example.com");
    QVERIFY(code.has_value());
    // Verifying shows that the account kept from the failed registration is complete and can be
    // used.
    QCOMPARE(service.post("/api/auth/verify", { { "email", "unlucky@example.com" }, { "code", *code } }).status, 200);
}

void TestServiceAccounts::changePasswordRefusals_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("current");
    QTest::addColumn<QString>("replacement");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");

    const QString wrongCurrent = QStringLiteral("Current password is incorrect.");
    // A wrong current password and an unknown address, in the next row, get the same answer, as
    // they do on signing in.
    QTest::newRow("wrong current password") << "owner@example.com"
                                            << "not-it"
                                            << "new-pass-1" << 401 << wrongCurrent;
    QTest::newRow("unknown e-mail") << "ghost@example.com"
                                    << "owner-pass"
                                    << "new-pass-1" << 401 << wrongCurrent;
    // The current password is right in this row, so the length of the new one is what gets
    // refused. The text says "New password" where the one for registering says "Password".
    QTest::newRow("short new password") << "owner@example.com"
                                        << "owner-pass"
                                        << "12345" << 400 << "New password must be at least 6 characters.";
    // Even with the right password, an account has to be verified before its password can be
    // changed.
    QTest::newRow("unverified account") << "pending@example.com"
                                        << "owner-pass"
                                        << "new-pass-1" << 403 << notVerified;
}

void TestServiceAccounts::changePasswordRefusals()
{
    QFETCH(QString, email);
    QFETCH(QString, current);
    QFETCH(QString, replacement);
    QFETCH(int, status);
    QFETCH(QString, detail);

    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    QVERIFY(!service.registerAndVerify("owner@example.com", "owner-pass").isEmpty());
    // The pending account has the same password as the owner, so that its row fails on the missing
    // verification and not on the password.
    QCOMPARE(
        service.post("/api/auth/register", registration("pending@example.com", "owner-pass", "Pending")).status, 201);

    const HttpReply reply = service.post("/api/auth/change-password",
        { { "email", email.toStdString() }, { "current_password", current.toStdString() },
            { "new_password", replacement.toStdString() } });
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.detail(), detail);
    // After every refusal the owner's old password must still work, so no row may have changed it
    // on the way to failing.
    QVERIFY(!service.login("owner@example.com", "owner-pass").isEmpty());
}

// There are two kinds of 401. Without a readable bearer token the client is "not signed in"; with
// a token that matches no session it is told that the session has expired.
void TestServiceAccounts::sessionHeaders_data()
{
    QTest::addColumn<QByteArray>("authorization"); // "VALID" stands for the signed-in token
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");

    const QString notSignedIn = QStringLiteral("You are not signed in. Please log in.");
    const QString expired = QStringLiteral("Your session has expired. Please log in again.");
    QTest::newRow("valid") << QByteArray("Bearer VALID") << 200 << QString();
    // The name of the scheme is read without regard to letter case, as HTTP prescribes.
    QTest::newRow("scheme in lower case") << QByteArray("bearer VALID") << 200 << QString();
    QTest::newRow("no header") << QByteArray() << 401 << notSignedIn;
    QTest::newRow("scheme only") << QByteArray("Bearer") << 401 << notSignedIn;
    // The token itself is valid in this row and the next, so it is the missing Bearer scheme that
    // causes the refusal.
    QTest::newRow("other scheme") << QByteArray("Basic VALID") << 401 << notSignedIn;
    QTest::newRow("token without scheme") << QByteArray("VALID") << 401 << notSignedIn;
    QTest::newRow("unknown token") << QByteArray("Bearer AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA") << 401 << expired;
    // One character after a valid token must spoil it: the token is compared whole, not by its
    // beginning.
    QTest::newRow("token with a character more") << QByteArray("Bearer VALIDx") << 401 << expired;
    // A token far longer than a real one is to get the ordinary answer and not a server error.
    QTest::newRow("huge token") << QByteArray("Bearer ") + QByteArray(4000, 'a') << 401 << expired;
    // The quotes must be handled as plain token text: as part of an SQL statement, this condition
    // would be true for every row.
    QTest::newRow("SQL in the token") << QByteArray("Bearer ' OR '1'='1") << 401 << expired;
}

void TestServiceAccounts::sessionHeaders()
{
    QFETCH(QByteArray, authorization);
    QFETCH(int, status);
    QFETCH(QString, detail);

    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    const QString token = service.registerAndVerify("me@example.com", "owner-pass");
    QVERIFY(!token.isEmpty());

    HeaderList headers;
    // An empty value in the table means that no header is sent. The replacement works on a copy,
    // so the fetched value keeps its placeholder.
    if (!authorization.isEmpty())
        headers.append({ "Authorization", QByteArray(authorization).replace("VALID", token.toUtf8()) });
    const HttpReply reply = service.request("GET", "/api/auth/me", {}, headers);
    QCOMPARE(reply.status, status);
    // For the rows with 200 the reply has no "detail", so detail() is empty and matches the empty
    // string in the table.
    QCOMPARE(reply.detail(), detail);
    // Keeps browsers and proxies from storing a refusal and showing it again after the user has
    // signed in.
    if (status == 401)
        QCOMPARE(reply.headers.value("cache-control"), QByteArray("no-store"));
}

void TestServiceAccounts::tokenExpiry()
{
    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    const QString token = service.registerAndVerify("me@example.com", "owner-pass");
    QVERIFY(!token.isEmpty());

    // The LL suffix is needed: thirty days are 2,592,000,000 ms, more than a 32-bit int can hold.
    const qint64 thirtyDays = 30LL * 24 * 60 * 60 * 1000;
    // The harness clock stands still by itself, so the token's age is exactly what the test adds:
    // one millisecond short of the limit here, the limit itself after the next step.
    service.advanceClock(thirtyDays - 1);
    QCOMPARE(service.get("/api/auth/me", token).status, 200);
    // The request just before was answered with 200, yet the token ends on time: using a session
    // does not prolong it.
    service.advanceClock(1);
    const HttpReply reply = service.get("/api/auth/me", token);
    QCOMPARE(reply.status, 401);
    QCOMPARE(reply.detail(), QStringLiteral("Your session has expired. Please log in again."));
    // Only the session has ended; the account and its password work as before.
    QVERIFY(!service.login("me@example.com", "owner-pass").isEmpty());
}

// The rows follow a request through the checks on its size, content type, JSON syntax, nesting,
// outer type and fields, each with the status and the text that names the problem.
void TestServiceAccounts::malformedRequests_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");

    const QByteArray jsonType = "application/json; charset=utf-8";
    QTest::newRow("not JSON") << QByteArray("/api/auth/login") << jsonType << QByteArray("{email:") << 400
                              << "Request body is not valid JSON.";
    QTest::newRow("empty body") << QByteArray("/api/auth/login") << jsonType << QByteArray() << 400
                                << "Request body is not valid JSON.";
    // Valid JSON, but not an object, so the answer differs from the one for broken JSON.
    QTest::newRow("array") << QByteArray("/api/auth/login") << jsonType << QByteArray(R"(["a@b.co","x"])") << 400
                           << "Request body must be a JSON object.";
    QTest::newRow("string") << QByteArray("/api/auth/register") << jsonType << QByteArray(R"("hello")") << 400
                            << "Request body must be a JSON object.";
    // Numbers are refused and not converted to text; the rows with a list, an object and a boolean
    // check the same for other types.
    QTest::newRow("number for e-mail") << QByteArray("/api/auth/login") << jsonType
                                       << QByteArray(R"({"email":5,"password":"x"})") << 400
                                       << "Field \"email\" must be text.";
    QTest::newRow("list for password") << QByteArray("/api/auth/login") << jsonType
                                       << QByteArray(R"({"email":"a@b.co","password":["x"]})") << 400
                                       << "Field \"password\" must be text.";
    QTest::newRow("object for code") << QByteArray("/api/auth/verify") << jsonType
                                     << QByteArray(R"({"email":"a@b.co","code":{"x":1}})") << 400
                                     << "Field \"code\" must be text.";
    QTest::newRow("missing name") << QByteArray("/api/auth/register") << jsonType
                                  << QByteArray(R"({"email":"a@b.co","password":"secret1"})") << 400
                                  << "Missing required field \"display_name\".";
    // A null is treated like a field that is missing, not like one of the wrong type.
    QTest::newRow("null password") << QByteArray("/api/auth/login") << jsonType
                                   << QByteArray(R"({"email":"a@b.co","password":null})") << 400
                                   << "Missing required field \"password\".";
    QTest::newRow("missing new password")
        << QByteArray("/api/auth/reset-password") << jsonType << QByteArray(R"({"email":"a@b.co","code":"123456"})")
        << 400 << "Missing required field \"new_password\".";
    QTest::newRow("boolean for e-mail") << QByteArray("/api/auth/forgot-password") << jsonType
                                        << QByteArray(R"({"email":true})") << 400 << "Field \"email\" must be text.";
    // The bytes ff and fe do not occur in UTF-8. The JSON around them is well formed, so the
    // encoding is the only thing wrong.
    QTest::newRow("invalid UTF-8") << QByteArray("/api/auth/login") << jsonType
                                   << QByteArray("{\"email\":\"\xff\xfe\",\"password\":\"x\"}") << 400
                                   << "Request body is not valid JSON.";
    // 5000 arrays inside one another. The syntax is valid and the outer type is wrong as well, but
    // the depth is what gets reported, so that check comes first.
    QTest::newRow("nested deeply") << QByteArray("/api/auth/login") << jsonType
                                   << QByteArray(5000, '[') + QByteArray(5000, ']') << 400
                                   << "Request body is nested too deeply.";
    QTest::newRow("form post") << QByteArray("/api/auth/register") << QByteArray("application/x-www-form-urlencoded")
                               << QByteArray("email=a%40b.co") << 415 << "Content-Type must be application/json.";
    // The body would be accepted with the right type. Browsers let a page send text/plain and form
    // posts to another site without asking first, which is not so for application/json.
    QTest::newRow("text/plain JSON") << QByteArray("/api/auth/forgot-password") << QByteArray("text/plain")
                                     << QByteArray(R"({"email":"a@b.co"})") << 415
                                     << "Content-Type must be application/json.";
    QTest::newRow("no content type") << QByteArray("/api/auth/login") << QByteArray()
                                     << QByteArray(R"({"email":"a@b.co","password":"x"})") << 415
                                     << "Content-Type must be application/json.";
    // 70,000 characters of password take the body past 65,536 bytes. The JSON is complete and
    // valid, so the size is the only reason for the 413.
    QTest::newRow("over 64 KiB") << QByteArray("/api/auth/register") << jsonType
                                 << QByteArray(R"({"email":"a@b.co","password":")") + QByteArray(70000, 'p')
            + QByteArray(R"(","display_name":"A"})")
                                 << 413 << "Request body is too large.";
}

void TestServiceAccounts::malformedRequests()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, contentType);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, detail);

    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    // Created before the malformed request, so that the end of the test can show that this account
    // and its session are unharmed.
    const QString token = service.registerAndVerify("keeper@example.com", "owner-pass");
    QVERIFY(!token.isEmpty());

    HeaderList headers;
    // An empty type in the table leaves the header out altogether.
    if (!contentType.isEmpty())
        headers.append({ "Content-Type", contentType });
    const HttpReply reply = service.request("POST", target, body, headers);
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.detail(), detail);

    // Nothing was lost and the service still answers.
    QCOMPARE(service.get("/api/auth/me", token).status, 200);
    QVERIFY(!service.login("keeper@example.com", "owner-pass").isEmpty());
}

// An unknown path gets 404, a known path with the wrong method 405. No row sends a token, so these
// answers come ahead of the check for a session.
void TestServiceAccounts::unknownRoutesAndMethods_data()
{
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");

    QTest::newRow("unknown path") << QByteArray("GET") << QByteArray("/api/auth/nothing") << 404 << "Not found.";
    QTest::newRow("root") << QByteArray("GET") << QByteArray("/") << 404 << "Not found.";
    // The path without the slash takes POST, so the slash alone makes this an unknown path.
    QTest::newRow("trailing slash") << QByteArray("POST") << QByteArray("/api/auth/login/") << 404 << "Not found.";
    QTest::newRow("GET on a POST route") << QByteArray("GET") << QByteArray("/api/auth/login") << 405
                                         << "Method not allowed.";
    QTest::newRow("DELETE on me") << QByteArray("DELETE") << QByteArray("/api/auth/me") << 405 << "Method not allowed.";
    // The address in the path is percent-encoded, and the path still has to be recognised as the
    // role route to give 405 and not 404.
    QTest::newRow("PUT on a PATCH route")
        << QByteArray("PUT") << QByteArray("/api/auth/admin/users/a%40b.co/role") << 405 << "Method not allowed.";
    // "%zz" is not a hexadecimal escape, so the path cannot be decoded, and the answer is 400
    // before a route is looked for.
    QTest::newRow("broken escape") << QByteArray("GET") << QByteArray("/api/auth/m%zze") << 400
                                   << "Malformed request path.";
}

void TestServiceAccounts::unknownRoutesAndMethods()
{
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QFETCH(QString, detail);

    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    const HttpReply reply = service.request(method, target, {}, { { "Content-Type", "application/json" } });
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.detail(), detail);
}

void TestServiceAccounts::foreignHostNameRefused()
{
    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    // The port is known only after start(), so this header value is put together here.
    const QByteArray loopbackHost = "127.0.0.1:" + QByteArray::number(service.port());
    // 401 is the good outcome: the host name was accepted and the request went on to the session
    // check, which found no token. The same goes for the next line, without a port.
    QCOMPARE(service.request("GET", "/api/auth/me", {}, { { "Host", loopbackHost } }).status, 401);
    QCOMPARE(service.request("GET", "/api/auth/me", {}, { { "Host", "localhost" } }).status, 401);
    // A page that rebinds its own name to 127.0.0.1 still sends that name.
    const HttpReply reply = service.request("GET", "/api/auth/me", {}, { { "Host", "attacker.example:8787" } });
    // Refusing the name keeps such a page from reading answers: the browser takes the service for
    // the page's own site, and the Host header is what gives it away.
    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.detail(), QStringLiteral("Unknown host name."));
}

void TestServiceAccounts::oneEmailRegisteredConcurrently()
{
    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));

    QList<int> attempts;
    // Eight attempts, numbered so that each one gets a password of its own, "pass-0" to "pass-7",
    // all of the minimum length of six.
    for (int i = 0; i < 8; ++i)
        attempts << i;
    // Runs the requests on the global thread pool and waits for all of them. How many truly
    // overlap depends on the machine; each opens its own connection.
    const QList<int> statuses = QtConcurrent::blockingMapped(attempts, [&service](int i) {
        return service
            .post("/api/auth/register", registration("race@example.com", QStringLiteral("pass-%1").arg(i), "Racer"))
            .status;
    });
    // One request creates the account. The others bring a different password and so get 409; with
    // equal passwords they would count as signing up again and get 200.
    QCOMPARE(statuses.count(201), 1);
    // The two counts must cover all the replies, so a server error or a dropped connection, with
    // status 0, fails the test.
    QCOMPARE(statuses.count(201) + statuses.count(409), statuses.size());
}

void TestServiceAccounts::secretsNeverStoredOrLogged()
{
    ServiceHarness service;
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    // Long and unusual, so that finding it in the log or the database cannot be a coincidence.
    const QString password = QStringLiteral("Sup3rSecretPassphrase");
    QCOMPARE(service.post("/api/auth/register", registration("quiet@example.com", password, "Quiet")).status, 201);
    const auto code = service.latestCodeFor("quiet@example.com");
    QVERIFY(code.has_value());
    HttpReply reply = service.post("/api/auth/verify", { { "email", "quiet@example.com" }, { "code", *code } });
    QCOMPARE(reply.status, 200);
    const QByteArray token = QByteArray::fromStdString(reply.json()["token"].get<std::string>());
    // The token is sent in the query as well as in the header, to put a secret into the address
    // that the log line is made from.
    QCOMPARE(service.get("/api/auth/me?token=" + token, QString::fromUtf8(token)).status, 200);
    QCOMPARE(service.post("/api/auth/login", credentials("quiet@example.com", password)).status, 200);

    const QStringList lines = service.logLines();
    QVERIFY(lines.size() >= 4);
    QVERIFY(lines.filter(QRegularExpression(QStringLiteral(" POST /api/auth/register 201 \\d+\\.\\dms$"))).size() == 1);
    // The status must follow right after the path, so this matches only if the query was left out
    // of the line.
    QVERIFY(lines.filter(QRegularExpression(QStringLiteral(" GET /api/auth/me 200 "))).size() == 1);
    const QString log = lines.join(QLatin1Char('\n'));
    QVERIFY(!log.contains(password));
    QVERIFY(!log.contains(QString::fromStdString(*code)));
    QVERIFY(!log.contains(QString::fromUtf8(token)));
    // Catches a query that was logged in part, even if the token itself had been cut or masked.
    QVERIFY(!log.contains(QStringLiteral("token=")));

    // Comes after the checks of the log, so those run on PostgreSQL too and just the look at the
    // file is left out.
    if (service.usesPostgres())
        QSKIP("the stored bytes are read from the SQLite file");
    // The service is stopped before its files are read, so that nothing is being written to them
    // meanwhile.
    service.stop();
    QByteArray stored;
    // In write-ahead mode recent changes may still be in the "-wal" file, so both are searched. It
    // may also be gone after the stop; then it cannot be opened and is passed over.
    for (const QString& suffix : { QString(), QStringLiteral("-wal") }) {
        QFile file(service.settings().sqliteFile() + suffix);
        if (file.open(QIODevice::ReadOnly))
            stored += file.readAll();
    }
    // Shows that the right bytes were read: with an empty or wrong file, the two checks for
    // absence below would pass without proving a thing.
    QVERIFY(stored.contains("quiet@example.com"));
    // The start of an encoded Argon2id hash, which shows that a hash was stored in place of the
    // password.
    QVERIFY(stored.contains("$argon2id$"));
    QVERIFY(!stored.contains(password.toUtf8()));
    // The token has to work for later requests, yet its plain form must not be in the file.
    QVERIFY(!stored.contains(token));
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc file has to be
// included because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestServiceAccounts)
#include "tst_service_accounts.moc"

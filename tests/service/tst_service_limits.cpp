// The limits on signing in, e-mailed codes and sign-ups, over real HTTP with the service's
// clock moved by hand: refusals, their Retry-After and wording, what is and is not counted,
// and that a refusal tells nothing about whether an account exists.

#include "service_harness.h"

#include <QTest>

using json = nlohmann::ordered_json;
using kalvoran::AccountLimitSettings;
using kalvoran::RateLimit;

namespace {

constexpr qint64 minuteMs = 60 * 1000;

// Names one limit of AccountLimitSettings, so that a data row can say which one to tighten. A
// route may count against several of them, as a sign-up does, and tightening a single one shows
// which limit refused.
enum class Policy { SignInPerAccount, SignInPerAddress, CodesPerEmail, CodesPerAddress, SignUpsPerAddress };

// Gives a pointer to a data member, which limitedTo() applies to its options with `.*`. A new
// Policy value needs a case here.
RateLimit AccountLimitSettings::*memberOf(Policy policy)
{
    switch (policy) {
    case Policy::SignInPerAccount:
        return &AccountLimitSettings::signInFailuresPerAccount;
    case Policy::SignInPerAddress:
        return &AccountLimitSettings::signInFailuresPerAddress;
    case Policy::CodesPerEmail:
        return &AccountLimitSettings::codeRequestsPerEmail;
    case Policy::CodesPerAddress:
        return &AccountLimitSettings::codeRequestsPerAddress;
    case Policy::SignUpsPerAddress:
        return &AccountLimitSettings::registrationsPerAddress;
    }
    // Reached only by a value outside the enumeration.
    return nullptr;
}

// Roomy limits but for `policy`.
ServiceHarness::Options limitedTo(Policy policy, RateLimit limit)
{
    ServiceHarness::Options options;
    options.limits.*memberOf(policy) = limit;
    return options;
}

// Passes the e-mail on as given, without trimming or changing case, because
// onlyFailedSignInsCount() relies on such variants reaching the service.
json credentials(const QString& email, const QString& password)
{
    return { { "email", email.toStdString() }, { "password", password.toStdString() } };
}

// The fixed password differs from the "wrong-pass" that send() signs in with, so a sign-in through
// send() fails for an account made here too.
json registration(const QString& email)
{
    return { { "email", email.toStdString() }, { "password", "owner-pass" }, { "display_name", "Limit Tester" } };
}

// The request a route gets in these tests; sign-ins give a wrong password.
HttpReply send(const ServiceHarness& service, const QByteArray& route, const QString& email)
{
    if (route == "/api/auth/login")
        return service.post(route, credentials(email, "wrong-pass"));
    if (route == "/api/auth/register")
        return service.post(route, registration(email));
    // The remaining routes, forgot-password and resend-code, take nothing but an e-mail.
    return service.post(route, { { "email", email.toStdString() } });
}

} // namespace

// Needed before addColumn() and QFETCH can carry these two types. It stands outside the unnamed
// namespace, because the macro specialises a Qt template at global scope.
Q_DECLARE_METATYPE(Policy)
Q_DECLARE_METATYPE(kalvoran::RateLimit)

class TestServiceLimits : public QObject {
    Q_OBJECT

private slots:
    void refusedUntilTheWindowEnds_data();
    void refusedUntilTheWindowEnds();
    void onlyFailedSignInsCount_data();
    void onlyFailedSignInsCount();
    void mistypedPasswordsDoNotLockOut();
    void unknownAndKnownEmailsLookAlike_data();
    void unknownAndKnownEmailsLookAlike();
    void refusedRequestsChangeNothing();
    void clientHeadersDoNotChangeTheAddress();
};

// The windows are chosen for their wording. The refusal comes 45 seconds into the window, and the
// time left is rounded up to a unit that suits its size: 14:15 minutes give "15 minutes", 119:15
// give "2 hours", and a one-minute window gives "15 seconds".
void TestServiceLimits::refusedUntilTheWindowEnds_data()
{
    QTest::addColumn<QByteArray>("route");
    QTest::addColumn<Policy>("policy");
    QTest::addColumn<int>("windowMinutes");
    QTest::addColumn<bool>("oneEmail"); // false: a new e-mail for every request
    // The status of a request that is counted but not refused: 401 for a failed sign-in, 200 for a
    // code request, 201 for a sign-up.
    QTest::addColumn<int>("allowedStatus");
    QTest::addColumn<QString>("detail");

    const QString signIns = QStringLiteral("Too many sign-in attempts. Try again in %1.");
    const QString codes = QStringLiteral("Too many code requests. Try again in %1.");
    const QString signUps = QStringLiteral("Too many sign-ups from this network. Try again in %1.");
    QTest::newRow("sign-in failures per account")
        << QByteArray("/api/auth/login") << Policy::SignInPerAccount << 15 << true << 401 << signIns.arg("15 minutes");
    // With a new e-mail for every request no account fails twice, so the refusal has to come from
    // the count for the address.
    QTest::newRow("sign-in failures per address")
        << QByteArray("/api/auth/login") << Policy::SignInPerAddress << 15 << false << 401 << signIns.arg("15 minutes");
    QTest::newRow("reset codes per e-mail") << QByteArray("/api/auth/forgot-password") << Policy::CodesPerEmail << 60
                                            << true << 200 << codes.arg("60 minutes");
    QTest::newRow("verification codes per e-mail")
        << QByteArray("/api/auth/resend-code") << Policy::CodesPerEmail << 120 << true << 200 << codes.arg("2 hours");
    QTest::newRow("reset codes per address") << QByteArray("/api/auth/forgot-password") << Policy::CodesPerAddress << 60
                                             << false << 200 << codes.arg("60 minutes");
    // A sign-up sends a code and so counts as a code request too. The refusal then speaks of
    // codes, not of sign-ups.
    QTest::newRow("codes of sign-ups per address")
        << QByteArray("/api/auth/register") << Policy::CodesPerAddress << 1 << false << 201 << codes.arg("15 seconds");
    // 3000 minutes are 50 hours; less 45 seconds that is just over two days, which rounds up to "3
    // days".
    QTest::newRow("sign-ups per address") << QByteArray("/api/auth/register") << Policy::SignUpsPerAddress << 3000
                                          << false << 201 << signUps.arg("3 days");
}

// No account is set up first, so the sign-in and code rows show that requests for unknown e-mails
// are counted as well.
void TestServiceLimits::refusedUntilTheWindowEnds()
{
    QFETCH(QByteArray, route);
    QFETCH(Policy, policy);
    QFETCH(int, windowMinutes);
    QFETCH(bool, oneEmail);
    QFETCH(int, allowedStatus);
    QFETCH(QString, detail);

    // A RateLimit holds the number allowed and then the window in minutes: here three requests.
    ServiceHarness service(limitedTo(policy, { 3, windowMinutes }));
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    int sent = 0;
    // Counts refused requests too, so rows without a fixed e-mail never send the same one twice.
    const auto next = [&] {
        ++sent;
        return send(
            service, route, oneEmail ? QStringLiteral("one@example.com") : QStringLiteral("n%1@example.com").arg(sent));
    };

    // The allowed requests go out at 0, 15 and 30 seconds, and the last step leaves the clock at
    // 45.
    for (int i = 0; i < 3; ++i) {
        const HttpReply reply = next();
        QCOMPARE(reply.status, allowedStatus);
        QVERIFY(!reply.headers.contains("retry-after"));
        service.advanceClock(minuteMs / 4);
    }
    // The window opened with the first request, three quarters of a minute ago.
    const qint64 windowMs = windowMinutes * minuteMs;
    const qint64 leftMs = windowMs - 3 * minuteMs / 4;
    HttpReply reply = next();
    QCOMPARE(reply.status, 429);
    // Whole seconds, rounded up so that a client which waits that long is not early. For a
    // 15-minute window 900000 - 45000 = 855000 ms are left, which gives 855.
    QCOMPARE(reply.headers.value("retry-after"), QByteArray::number((leftMs + 999) / 1000));
    QCOMPARE(keysOf(reply.json()), QStringList { "detail" });
    QCOMPARE(reply.detail(), detail);

    // One millisecond before the end the request is still refused, and the rounding gives 1 rather
    // than 0.
    service.advanceClock(leftMs - 1);
    reply = next();
    QCOMPARE(reply.status, 429);
    QCOMPARE(reply.headers.value("retry-after"), QByteArray("1"));
    // Keeps the text before the first " in " and adds the singular form. The "in" of "sign-in"
    // does not match, as a hyphen stands before it.
    QCOMPARE(reply.detail(), detail.section(QStringLiteral(" in "), 0, 0) + QStringLiteral(" in 1 second."));

    // Exactly at the end of the window requests pass again. The two refused ones in between must
    // not have lengthened it.
    service.advanceClock(1);
    QCOMPARE(next().status, allowedStatus);
}

void TestServiceLimits::onlyFailedSignInsCount_data()
{
    QTest::addColumn<RateLimit>("perAccount");
    QTest::addColumn<RateLimit>("perAddress");
    // Each step: an account, "+" for its password or "-" for a wrong one, and the status.
    // a to e are verified accounts, p one that awaits verification.
    QTest::addColumn<QStringList>("steps");

    // High enough never to be reached in these rows, so a 429 can only come from the other limit.
    const RateLimit roomy { 1000, 15 };
    // The two counted failures of a bring the address to 2 and its two refused tries add nothing.
    // The failure of b makes 3, and c is refused on its first try. Had the refused tries counted,
    // b would already get 429.
    QTest::newRow("refused tries leave the address's count alone") << RateLimit { 2,
        15 } << RateLimit { 3, 15 } << QStringList { "a- 401", "a- 401", "a- 429", "a- 429", "b- 401", "c- 429" };
    // The failures of a, c and d fill the address's limit of 3, while the three successes of b in
    // between add nothing. After that even the right password of b is refused.
    QTest::newRow("sign-ins that succeed leave the address's count alone")
        << roomy << RateLimit { 3, 15 }
        << QStringList { "a- 401", "b+ 200", "b+ 200", "b+ 200", "c- 401", "d- 401", "e- 429", "b+ 429" };
    // Two failures, then a success that sets the count back, so three more failures fit before the
    // limit of 3 refuses even the right password. Another account is not affected.
    QTest::newRow("a sign-in forgets the account's failures") << RateLimit { 3,
        15 } << roomy << QStringList { "a- 401", "a- 401", "a+ 200", "a- 401", "a- 401", "a- 401", "a+ 429", "b- 401" };
    // The right password gets 403 three times, one more than the limit of 2, and yet two wrong
    // ones are still answered with 401 afterwards.
    QTest::newRow("the right password of an unverified account")
        << RateLimit { 2, 15 } << roomy << QStringList { "p+ 403", "p+ 403", "p+ 403", "p- 401", "p- 401", "p+ 429" };
    // The space that begins the last step is part of the e-mail, not a separator.
    QTest::newRow("e-mails differing in case and spaces are one account")
        << RateLimit { 2, 15 } << roomy << QStringList { "a- 401", "A- 401", " a- 429" };
}

void TestServiceLimits::onlyFailedSignInsCount()
{
    QFETCH(RateLimit, perAccount);
    QFETCH(RateLimit, perAddress);
    QFETCH(QStringList, steps);

    ServiceHarness::Options options;
    options.limits.signInFailuresPerAccount = perAccount;
    options.limits.signInFailuresPerAddress = perAddress;
    ServiceHarness service(options);
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    for (const char* name : { "a", "b", "c", "d", "e" })
        QVERIFY(!service.registerAndVerify(QStringLiteral("%1@example.com").arg(name), "right-pass").isEmpty());
    // Registered but not verified, which is why its right password gives 403 in the steps.
    QCOMPARE(service
                 .post("/api/auth/register",
                     { { "email", "p@example.com" }, { "password", "right-pass" }, { "display_name", "P" } })
                 .status,
        201);

    for (const QString& step : steps) {
        // Splits at the last space, so a leading one survives: " a- 429" gives the account " a-"
        // and the status 429. Dropping the sign then leaves " a" for the e-mail.
        const QString account = step.section(QLatin1Char(' '), 0, -2);
        const QString email = account.chopped(1) + QStringLiteral("@example.com");
        const QString password
            = account.endsWith(QLatin1Char('+')) ? QStringLiteral("right-pass") : QStringLiteral("not-it");
        const HttpReply reply = service.post("/api/auth/login", credentials(email, password));
        // QVERIFY2 instead of QCOMPARE, so that a failure names the step along with the status and
        // detail received.
        QVERIFY2(reply.status == step.section(QLatin1Char(' '), -1).toInt(),
            qPrintable(QStringLiteral("%1: %2 %3").arg(step).arg(reply.status).arg(reply.detail())));
    }
}

// Guards the default limits against being set too tight for people who mistype.
void TestServiceLimits::mistypedPasswordsDoNotLockOut()
{
    ServiceHarness::Options options;
    // Replaces the harness's roomy limits with the service's own defaults, which are what this
    // test is about.
    options.limits = AccountLimitSettings {};
    ServiceHarness service(options);
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    const QString email = QStringLiteral("typo@example.com");
    QVERIFY(!service.registerAndVerify(email, "right-pass").isEmpty());

    // Twice a handful of slips, each time followed by the right password.
    for (int round = 0; round < 2; ++round) {
        // Six slips a round, differing in case, spacing or a single character. The one with a
        // trailing space also shows that passwords are not trimmed.
        for (const char* slip : { "Right-pass", "right-pas", "right-pass ", "rightpass", "right-pasd", "right_pass" }) {
            const HttpReply reply = service.post("/api/auth/login", credentials(email, slip));
            QCOMPARE(reply.status, 401);
            QCOMPARE(reply.detail(), QStringLiteral("Incorrect email or password."));
        }
        // The right password must still work after six failures. The clock stands still between
        // the rounds, so the second one also needs the address to bear twelve failures.
        QVERIFY(!service.login(email, "right-pass").isEmpty());
    }
}

// `verified` sets the state of the known account. Resending a code is tried with an account that
// still awaits verification, resetting a password with a verified one.
void TestServiceLimits::unknownAndKnownEmailsLookAlike_data()
{
    QTest::addColumn<QByteArray>("route");
    QTest::addColumn<Policy>("policy");
    QTest::addColumn<bool>("verified");

    QTest::newRow("sign-in") << QByteArray("/api/auth/login") << Policy::SignInPerAccount << true;
    QTest::newRow("sign-in, unverified account") << QByteArray("/api/auth/login") << Policy::SignInPerAccount << false;
    QTest::newRow("forgot password") << QByteArray("/api/auth/forgot-password") << Policy::CodesPerEmail << true;
    QTest::newRow("resend code") << QByteArray("/api/auth/resend-code") << Policy::CodesPerEmail << false;
}

void TestServiceLimits::unknownAndKnownEmailsLookAlike()
{
    QFETCH(QByteArray, route);
    QFETCH(Policy, policy);
    QFETCH(bool, verified);

    const int windowMinutes = 30;
    ServiceHarness service(limitedTo(policy, { 2, windowMinutes }));
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    const QString known = QStringLiteral("known@example.com");
    // Registering sends a code and may thus use up part of the limit under test for the known
    // e-mail alone. Moving the clock on by a full window afterwards puts both e-mails on the same
    // footing.
    if (verified)
        QVERIFY(!service.registerAndVerify(known, "owner-pass").isEmpty());
    else
        QCOMPARE(service.post("/api/auth/register", registration(known)).status, 201);
    // What setting the account up counted is over.
    service.advanceClock(windowMinutes * minuteMs);

    // Index 0 holds the replies for the known e-mail, index 1 those for the unknown one.
    QList<HttpReply> replies[2];
    // Both e-mails are tried at the same clock reading, so their Retry-After values can be
    // compared exactly. With a limit of 2, the first two rounds are answered and the last two
    // refused.
    for (int i = 0; i < 4; ++i) {
        replies[0] << send(service, route, known);
        replies[1] << send(service, route, QStringLiteral("unknown@example.com"));
        service.advanceClock(minuteMs);
    }
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(replies[0][i].status, i < 2 ? (route == "/api/auth/login" ? 401 : 200) : 429);
        // Status, body and Retry-After must agree in every round, or the difference would tell
        // which e-mail has an account. In the first two rounds a missing header compares equal as
        // an empty value.
        QCOMPARE(replies[1][i].status, replies[0][i].status);
        QCOMPARE(replies[1][i].body, replies[0][i].body);
        QCOMPARE(replies[1][i].headers.value("retry-after"), replies[0][i].headers.value("retry-after"));
    }
}

void TestServiceLimits::refusedRequestsChangeNothing()
{
    ServiceHarness::Options options;
    options.limits.codeRequestsPerEmail = { 1, 60 };
    options.limits.registrationsPerAddress = { 1, 60 };
    ServiceHarness service(options);
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    // Uses up the single sign-up allowed and the single code allowed for this e-mail, so the clock
    // has to pass the window before the test proper begins.
    QVERIFY(!service.registerAndVerify("owner@example.com", "owner-pass").isEmpty());
    service.advanceClock(60 * minuteMs);

    // A refused code request sends nothing and leaves the code already sent valid.
    QCOMPARE(service.post("/api/auth/forgot-password", { { "email", "owner@example.com" } }).status, 200);
    // Taken after the permitted mail and before the refused request, so an extra mail would show
    // as a difference.
    const QStringList mails = service.outboxFiles();
    // Read before the refused request and redeemed after it; had that request replaced the code,
    // the reset below would not return 200.
    const auto code = service.latestCodeFor("owner@example.com");
    QVERIFY(code.has_value());
    QCOMPARE(service.post("/api/auth/forgot-password", { { "email", "owner@example.com" } }).status, 429);
    QCOMPARE(service.outboxFiles(), mails);
    QCOMPARE(service
                 .post("/api/auth/reset-password",
                     { { "email", "owner@example.com" }, { "code", *code }, { "new_password", "new-pass-1" } })
                 .status,
        200);

    // A refused sign-up makes no account and sends nothing.
    QCOMPARE(service.post("/api/auth/register", registration("second@example.com")).status, 201);
    const HttpReply refused = service.post("/api/auth/register", registration("third@example.com"));
    QCOMPARE(refused.status, 429);
    QCOMPARE(service.outboxFiles().size(), mails.size() + 1);
    QVERIFY(!service.latestCodeFor("third@example.com").has_value());

    // After the window the same e-mail signs up like a new one, so the refused try left no account
    // behind.
    service.advanceClock(60 * minuteMs);
    QCOMPARE(service.post("/api/auth/register", registration("third@example.com")).status, 201);
}

// Each request claims another origin in a header, but they all come over the same connection
// address and must share one count.
void TestServiceLimits::clientHeadersDoNotChangeTheAddress()
{
    ServiceHarness service(limitedTo(Policy::SignInPerAddress, { 2, 15 }));
    QVERIFY2(service.start(), qPrintable(service.errorText()));
    int sent = 0;
    // Every attempt uses a new e-mail, so the limit per account plays no part.
    const auto attempt = [&](const QByteArray& header, const QByteArray& value) {
        const QByteArray body
            = QByteArray::fromStdString(credentials(QStringLiteral("x%1@example.com").arg(++sent), "not-it").dump());
        return service.request(
            "POST", "/api/auth/login", body, { { "Content-Type", "application/json" }, { header, value } });
    };
    // Two different claimed addresses use up the limit of 2. If the service believed the headers,
    // the third attempt would start a new count and get 401.
    QCOMPARE(attempt("X-Forwarded-For", "203.0.113.1").status, 401);
    QCOMPARE(attempt("X-Real-IP", "203.0.113.2").status, 401);
    QCOMPARE(attempt("X-Forwarded-For", "203.0.113.3").status, 429);
    QCOMPARE(attempt("Forwarded", "for=203.0.113.4").status, 429);
    // REMOTE_ADDR is the CGI name for the peer's address; sent as a header it must carry no weight
    // either.
    QCOMPARE(attempt("REMOTE_ADDR", "203.0.113.5").status, 429);
}

QTEST_GUILESS_MAIN(TestServiceLimits)
#include "tst_service_limits.moc"

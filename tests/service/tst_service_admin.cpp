// The administrator routes over real HTTP: who may call what, the forms of the replies, role
// and feature changes, and the operator's create-admin.

#include "service_harness.h"

#include "create_admin.h"

#include <QRegularExpression>
#include <QTest>
#include <QtConcurrent>

using json = nlohmann::ordered_json;

namespace {

// QCOMPARE on two string lists compares length and order as well as the names, so a field added
// to, dropped from or moved within a user object makes userListForm and verifyAccount fail until
// this list follows.
const QStringList registeredUserKeys
    = { "email", "display_name", "is_admin", "role", "is_verified", "created_at", "disabled_features" };

// A service with one account of each kind. Tokens are empty when setting up failed.
struct Cast {
    // Every test body, and so every data row, builds its own Cast. setUp registers the same
    // addresses each time and expects 201 for the pending one, so accounts must not survive from
    // one harness to the next.
    ServiceHarness service;
    // Session tokens, sent as Bearer credentials. They stay valid while the role of their account
    // changes, which roleChangeTakesEffectAtOnce relies on.
    QString superadmin;
    QString admin;
    QString student;

    // Reports failure through its result because QVERIFY and QCOMPARE return from the function
    // they stand in and so need a void one. Callers check the result before they use a token: an
    // empty one would turn a broken setup into misleading 401 replies.
    bool setUp()
    {
        if (!service.start())
            return false;
        superadmin = service.createAdmin("root@example.com", "superadmin");
        admin = service.createAdmin("ada@example.com", "admin");
        student = service.registerAndVerify("student@example.com", "student-pass", "Stu Dent");
        // This account is registered but never verified, which gives the tests one user who cannot
        // sign in yet. It has no token, so the status 201 stands in for one in the check below.
        const int pending = service
                                .post("/api/auth/register",
                                    { { "email", "pending@example.com" }, { "password", "pending-pass" },
                                        { "display_name", "Pen Ding" } })
                                .status;
        return !superadmin.isEmpty() && !admin.isEmpty() && !student.isEmpty() && pending == 201;
    }

    // Asks the service anew on every call, so two results taken around a request show whether that
    // request changed an account. It needs the superadmin to be signed in, hence a setUp that
    // succeeded.
    json userList() { return service.get("/api/auth/admin/users", superadmin).json(); }

    // Matches the address exactly, case included, so pass it as the service stores it. An address
    // not in the list gives a null value; a field read from that is null too and differs from the
    // true, false or list a caller expects.
    json userNamed(const QString& email)
    {
        for (const auto& user : userList()) {
            if (text(user["email"]) == email)
                return user;
        }
        return {};
    }
};

} // namespace

// Qt Test runs the private slots in order and calls a test once per row of the _data slot that
// bears its name. The tests act through HTTP requests with the tokens of Cast, and
// createAdminAccount also calls the operator's function directly. Refusals are checked in pairs:
// the reply has the right status and text, and the user list taken before the call equals the one
// taken after it.
class TestServiceAdmin : public QObject {
    Q_OBJECT

private slots:
    void permissionMatrix_data();
    void permissionMatrix();
    void userListForm();
    void toggleableFeaturesForm();
    void verifyAccount();
    void sendResetCode();
    void roleRefusals_data();
    void roleRefusals();
    void roleChangeTakesEffectAtOnce();
    void superadminsDemotingEachOtherLeaveOne();
    void featureLists_data();
    void featureLists();
    void emailPathSegment_data();
    void emailPathSegment();
    void createAdminAccount_data();
    void createAdminAccount();
};

// Crosses six routes with five viewers, thirty rows in all, each named like "student: verify". A
// new route needs only an entry in the table; its expected replies follow from superadminOnly.
void TestServiceAdmin::permissionMatrix_data()
{
    QTest::addColumn<QString>("viewer");
    QTest::addColumn<QByteArray>("method");
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");

    struct Route {
        const char* name;
        QByteArray method;
        QByteArray target;
        QByteArray body;
        // Decides two things: whether a plain admin gets 403 or 200, and which of the two 403
        // texts a student sees.
        bool superadminOnly;
    };
    // The targets name accounts that setUp makes, so the superadmin's call succeeds on every
    // route. Verify is aimed at the pending account, the one that is still unverified.
    const Route routes[] = {
        { "list", "GET", "/api/auth/admin/users", {}, false },
        { "features list", "GET", "/api/auth/admin/toggleable-features", {}, true },
        { "verify", "POST", "/api/auth/admin/users/pending%40example.com/verify", {}, false },
        { "reset", "POST", "/api/auth/admin/users/student%40example.com/reset-password", {}, false },
        { "role", "PATCH", "/api/auth/admin/users/student%40example.com/role", R"({"role":"admin"})", true },
        { "features", "PATCH", "/api/auth/admin/users/student%40example.com/features",
            R"({"disabled_features":["mock_tests"]})", true },
    };
    // A request without a token and one with a token the service does not know both get 401, but
    // with different texts, so a client can tell "log in" from "log in again".
    const QString notSignedIn = QStringLiteral("You are not signed in. Please log in.");
    const QString expired = QStringLiteral("Your session has expired. Please log in again.");
    const QString adminsOnly = QStringLiteral("Only administrators can do this.");
    const QString superadminOnly = QStringLiteral("Only a superadmin can do this.");

    for (const Route& route : routes) {
        // Takes the loop's route by reference, which holds because it is called only within the
        // same pass; the stream operators copy the values into the row.
        const auto row = [&](const char* viewer, int status, const QString& detail) {
            QTest::addRow("%s: %s", viewer, route.name)
                << QString::fromLatin1(viewer) << route.method << route.target << route.body << status << detail;
        };
        row("no token", 401, notSignedIn);
        row("unknown token", 401, expired);
        // The refusal comes before the body is read: a malformed body changes nothing.
        row("student", 403, route.superadminOnly ? superadminOnly : adminsOnly);
        // For example, "admin: role" expects 403 with the superadmin text, while "admin: verify"
        // expects 200 and no detail.
        row("admin", route.superadminOnly ? 403 : 200, route.superadminOnly ? superadminOnly : QString());
        row("superadmin", 200, QString());
    }
}

void TestServiceAdmin::permissionMatrix()
{
    QFETCH(QString, viewer);
    QFETCH(QByteArray, method);
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, detail);

    Cast cast;
    QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
    // Both readings come after setUp, because setting up creates accounts and sends mail of its
    // own.
    const json listBefore = cast.userList();
    const int mailsBefore = cast.service.outboxFiles().size();

    HeaderList headers { { "Content-Type", "application/json; charset=utf-8" } };
    // The viewer "no token" matches none of the names and ends with an empty string. The text for
    // "unknown token" was handed out by no login, so the service must treat it like a session that
    // has ended.
    const QString token = viewer == "student" ? cast.student
        : viewer == "admin"                   ? cast.admin
        : viewer == "superadmin"              ? cast.superadmin
        : viewer == "unknown token"           ? QStringLiteral("bm90LWEtcmVhbC10b2tlbi1ub3QtYS1yZWFsLXRva2Vu")
                                              : QString();
    // The header is left out altogether for an empty token. Sending "Bearer " with nothing after
    // it would be a different case from not being signed in.
    if (!token.isEmpty())
        headers.append({ "Authorization", "Bearer " + token.toUtf8() });
    const HttpReply reply = cast.service.request(method, target, body, headers);
    QCOMPARE(reply.status, status);
    // A successful reply has no detail, and the row then holds an empty string, so this line also
    // shows that a 200 carries no error text.
    QCOMPARE(reply.detail(), detail);
    // The list is read with the superadmin's token, whoever the viewer was, so the check works for
    // viewers who may not see it themselves.
    if (status == 401 || status == 403) {
        // A refused call changes nothing and sends nothing.
        QVERIFY(cast.userList() == listBefore);
        QCOMPARE(cast.service.outboxFiles().size(), mailsBefore);
    } else {
        // Only the outer shape is checked here; the contents of the successful replies belong to
        // the tests of the single routes.
        QVERIFY(reply.json().is_object() || reply.json().is_array());
    }
}

void TestServiceAdmin::userListForm()
{
    Cast cast;
    QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
    // That is 5,407,000 ms, or 1 h 30 min 7 s. Added to the start at 10:00:00 it gives the
    // 11:30:07 expected below for the account made next; the odd seconds show that the time is not
    // rounded to minutes.
    cast.service.advanceClock(90 * 60 * 1000 + 7000);
    QVERIFY(!cast.service.registerAndVerify("later@example.com", "later-pass", "Lat Er").isEmpty());
    // Gives one user a list that is not empty, to set against the empty list of the pending
    // account. The superadmin must ask, since this route refuses a plain admin.
    QCOMPARE(cast.service
                 .patch("/api/auth/admin/users/later%40example.com/features",
                     { { "disabled_features", { "crash_course" } } }, cast.superadmin)
                 .status,
        200);

    // Read as a plain admin, who must see the superadmin and the unverified account as well.
    const HttpReply reply = cast.service.get("/api/auth/admin/users", cast.admin);
    QCOMPARE(reply.status, 200);
    const json users = reply.json();
    QVERIFY(users.is_array());
    QStringList emails;
    for (const auto& user : users) {
        // Has to come before the fields are read: the const operator[] of nlohmann::json requires
        // that the key exists, and this comparison makes sure of it for each user.
        QCOMPARE(keysOf(user), registeredUserKeys);
        emails << text(user["email"]);
    }
    // In the order the accounts were made.
    QCOMPARE(emails,
        (QStringList { "ada@example.com", "pending@example.com", "root@example.com", "student@example.com",
            "later@example.com" }));

    // Returns a copy, so the result does not depend on the loop variable. Both return statements
    // must yield the same type for the lambda's return type to be deduced, hence json() and not a
    // bare nullptr.
    const auto byEmail = [&users](const char* email) {
        for (const auto& user : users) {
            if (user["email"] == email)
                return user;
        }
        return json();
    };
    const json root = byEmail("root@example.com");
    COMPARE_JSON(root["is_admin"], json(true));
    QCOMPARE(text(root["role"]), QStringLiteral("superadmin"));
    COMPARE_JSON(root["is_verified"], json(true));
    // The harness clock starts at this moment, and the account was made before advanceClock was
    // called.
    QCOMPARE(text(root["created_at"]), QStringLiteral("2026-03-05T10:00:00Z"));
    COMPARE_JSON(byEmail("ada@example.com")["is_admin"], json(true));
    QCOMPARE(text(byEmail("ada@example.com")["role"]), QStringLiteral("admin"));
    const json pending = byEmail("pending@example.com");
    COMPARE_JSON(pending["is_admin"], json(false));
    COMPARE_JSON(pending["is_verified"], json(false));
    QCOMPARE(text(pending["display_name"]), QStringLiteral("Pen Ding"));
    COMPARE_JSON(pending["disabled_features"], json::array());
    const json later = byEmail("later@example.com");
    QCOMPARE(text(later["created_at"]), QStringLiteral("2026-03-05T11:30:07Z"));
    COMPARE_JSON(later["disabled_features"], json::array({ "crash_course" }));
    // Nothing secret travels in the list.
    QVERIFY(!reply.body.contains("argon2"));
    // Searches the raw bytes, so a field at any depth is found. No address or display name used in
    // this test contains either word, so a match could come only from a leaked field or hash.
    QVERIFY(!reply.body.contains("password"));
}

// The reply maps feature keys to the labels shown for them; the keys are what the features route
// takes in disabled_features.
void TestServiceAdmin::toggleableFeaturesForm()
{
    Cast cast;
    QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
    const HttpReply reply = cast.service.get("/api/auth/admin/toggleable-features", cast.superadmin);
    QCOMPARE(reply.status, 200);
    // Compared as bytes and not as parsed JSON, so the order of the features, the labels and the
    // absence of spaces are all fixed by this test.
    QCOMPARE(reply.body,
        QByteArray(R"({"mock_tests":"Mock Tests","weekly_tests":"Weekly Test",)"
                   R"("previous_papers":"Previous Papers","crash_course":"40-Day Crash Course"})"));
}

void TestServiceAdmin::verifyAccount()
{
    Cast cast;
    QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
    // Kept from the registration mail so that it can be tried after the administrator has verified
    // the account by another way.
    const auto pendingCode = cast.service.latestCodeFor("pending@example.com");
    QVERIFY(pendingCode.has_value());
    // The right password gets 403 while the account is unverified, so the login that succeeds
    // further down is owed to the administrator's call.
    QCOMPARE(
        cast.service.post("/api/auth/login", { { "email", "pending@example.com" }, { "password", "pending-pass" } }).status,
        403);

    HttpReply reply = cast.service.postEmpty("/api/auth/admin/users/pending%40example.com/verify", cast.admin);
    QCOMPARE(reply.status, 200);
    // The reply is the changed user in the same form as in the list. Reading the list as well
    // shows that the change was stored and not only reported.
    QCOMPARE(keysOf(reply.json()), registeredUserKeys);
    COMPARE_JSON(reply.json()["is_verified"], json(true));
    COMPARE_JSON(cast.userNamed("pending@example.com")["is_verified"], json(true));
    // login gives an empty token on failure, so a token that is not empty proves the password is
    // accepted now.
    QVERIFY(!cast.service.login("pending@example.com", "pending-pass").isEmpty());
    // The e-mailed code has no use any more.
    QCOMPARE(
        cast.service.post("/api/auth/verify", { { "email", "pending@example.com" }, { "code", *pendingCode } }).status,
        409);

    // Verifying twice is harmless; an unknown account is a 404.
    QCOMPARE(cast.service.postEmpty("/api/auth/admin/users/pending%40example.com/verify", cast.admin).status, 200);
    reply = cast.service.postEmpty("/api/auth/admin/users/ghost%40example.com/verify", cast.admin);
    QCOMPARE(reply.status, 404);
    QCOMPARE(reply.detail(), QStringLiteral("No account is registered with this email."));
}

void TestServiceAdmin::sendResetCode()
{
    Cast cast;
    QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
    // setUp has already left mail in the outbox, so the test counts from here and not from zero.
    const int mailsBefore = cast.service.outboxFiles().size();
    HttpReply reply = cast.service.postEmpty("/api/auth/admin/users/student%40example.com/reset-password", cast.admin);
    QCOMPARE(reply.status, 200);
    // The administrator learns only whether the e-mail went out, never the code.
    QCOMPARE(reply.body, QByteArray(R"({"email_sent":true})"));
    // The account was registered and verified in setUp, so an earlier mail to the same address may
    // hold a code. One more file shows that the code read next comes from this request.
    QCOMPARE(cast.service.outboxFiles().size(), mailsBefore + 1);
    const auto code = cast.service.latestCodeFor("student@example.com");
    QVERIFY(code.has_value());

    // The code is good for the ordinary reset route, where its holder picks the new password
    // without any administrator's token.
    reply = cast.service.post("/api/auth/reset-password",
        { { "email", "student@example.com" }, { "code", *code }, { "new_password", "chosen-by-student" } });
    QCOMPARE(reply.status, 200);
    QVERIFY(!cast.service.login("student@example.com", "chosen-by-student").isEmpty());

    reply = cast.service.postEmpty("/api/auth/admin/users/ghost%40example.com/reset-password", cast.admin);
    QCOMPARE(reply.status, 404);
}

void TestServiceAdmin::roleRefusals_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");

    // The target is the caller's own account. Refusing this keeps a superadmin from giving up the
    // role by mistake.
    QTest::newRow("own role") << QByteArray("root%40example.com") << QByteArray(R"({"role":"student"})") << 403
                              << "You cannot change your own role.";
    // Addresses are compared without regard to case, so writing ROOT for root is no way round the
    // rule about one's own role.
    QTest::newRow("own role, other case") << QByteArray("ROOT%40example.com") << QByteArray(R"({"role":"admin"})")
                                          << 403 << "You cannot change your own role.";
    QTest::newRow("unknown role") << QByteArray("student%40example.com") << QByteArray(R"({"role":"boss"})") << 400
                                  << "Role must be \"student\", \"admin\" or \"superadmin\".";
    // Role names, unlike addresses, must match exactly: "ADMIN" is as unknown as "boss".
    QTest::newRow("role in capitals") << QByteArray("student%40example.com") << QByteArray(R"({"role":"ADMIN"})") << 400
                                      << "Role must be \"student\", \"admin\" or \"superadmin\".";
    // A value of the wrong type has its own text, apart from the one for an unknown role, so the
    // type must be checked first.
    QTest::newRow("role as a number") << QByteArray("student%40example.com") << QByteArray(R"({"role":2})") << 400
                                      << "Field \"role\" must be text.";
    // An empty object is valid JSON, so this row reaches the check for the field, while the next
    // one stops at the parser.
    QTest::newRow("no role") << QByteArray("student%40example.com") << QByteArray(R"({})") << 400
                             << "Missing required field \"role\".";
    QTest::newRow("body not JSON") << QByteArray("student%40example.com") << QByteArray("role=admin") << 400
                                   << "Request body is not valid JSON.";
    QTest::newRow("unknown account") << QByteArray("ghost%40example.com") << QByteArray(R"({"role":"admin"})") << 404
                                     << "No account is registered with this email.";
}

void TestServiceAdmin::roleRefusals()
{
    QFETCH(QByteArray, target);
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, detail);

    Cast cast;
    QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
    const json before = cast.userList();
    // Sent through request and not through patch, which takes a JSON value and so could not send a
    // body such as "role=admin".
    const HttpReply reply = cast.service.request("PATCH", "/api/auth/admin/users/" + target + "/role", body,
        { { "Content-Type", "application/json" }, { "Authorization", "Bearer " + cast.superadmin.toUtf8() } });
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.detail(), detail);
    QVERIFY(cast.userList() == before);
}

void TestServiceAdmin::roleChangeTakesEffectAtOnce()
{
    Cast cast;
    QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
    // The starting point: without this 403, the 200 after the promotion would prove nothing.
    QCOMPARE(cast.service.get("/api/auth/admin/users", cast.student).status, 403);

    HttpReply reply = cast.service.patch(
        "/api/auth/admin/users/student%40example.com/role", { { "role", "admin" } }, cast.superadmin);
    QCOMPARE(reply.status, 200);
    // The student's existing session carries the new role at once.
    reply = cast.service.get("/api/auth/me", cast.student);
    QCOMPARE(text(reply.json()["role"]), QStringLiteral("admin"));
    COMPARE_JSON(reply.json()["is_admin"], json(true));
    // The same token now opens the user list but still not the superadmin's route, so the rights
    // match the new role and go no further.
    QCOMPARE(cast.service.get("/api/auth/admin/users", cast.student).status, 200);
    QCOMPARE(cast.service.get("/api/auth/admin/toggleable-features", cast.student).status, 403);

    QCOMPARE(cast.service
                 .patch("/api/auth/admin/users/student%40example.com/role", { { "role", "superadmin" } }, cast.superadmin)
                 .status,
        200);
    QCOMPARE(cast.service.get("/api/auth/admin/toggleable-features", cast.student).status, 200);

    // Demoted again, the same token loses its rights.
    QCOMPARE(cast.service
                 .patch("/api/auth/admin/users/student%40example.com/role", { { "role", "student" } }, cast.superadmin)
                 .status,
        200);
    QCOMPARE(cast.service.get("/api/auth/admin/users", cast.student).status, 403);
    reply = cast.service.get("/api/auth/me", cast.student);
    QCOMPARE(text(reply.json()["role"]), QStringLiteral("student"));
    COMPARE_JSON(reply.json()["is_admin"], json(false));
}

// Two superadmins demote each other at the same moment. Whichever change is stored first takes the
// other caller's right to make one, so that caller must get 403. Two replies of 200 would leave
// the service without a superadmin, which can happen if the caller's role is checked apart from
// the write.
void TestServiceAdmin::superadminsDemotingEachOtherLeaveOne()
{
    Cast cast;
    QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
    const QString second = cast.service.createAdmin("root2@example.com", "superadmin");
    QVERIFY(!second.isEmpty());
    // Filled before the threads start and only read afterwards, through value(), which adds no
    // entry for a missing key.
    const QMap<QString, QString> tokens { { "root@example.com", cast.superadmin }, { "root2@example.com", second } };

    // Whether the two requests overlap depends on the scheduler, so the race is run several times.
    // The counts below must hold even when they happen to run one after the other.
    for (int round = 0; round < 10; ++round) {
        const QStringList actors { "root@example.com", "root2@example.com" };
        // Runs the two calls on pool threads and waits for both. The statuses come back in the
        // order of actors, which the search for the winner depends on.
        const QList<int> statuses = QtConcurrent::blockingMapped(actors, [&](const QString& actor) {
            const QByteArray other = actor == "root@example.com" ? "root2%40example.com" : "root%40example.com";
            return cast.service
                .patch("/api/auth/admin/users/" + other + "/role", { { "role", "admin" } }, tokens.value(actor))
                .status;
        });
        QCOMPARE(statuses.count(200), 1);
        QCOMPARE(statuses.count(403), 1);
        // The one left a superadmin restores the other.
        const QString winner = statuses.at(0) == 200 ? actors.at(0) : actors.at(1);
        // Exactly one status is 200 at this point, so the other account is the one that was
        // demoted.
        const QString loser = winner == actors.at(0) ? actors.at(1) : actors.at(0);
        // Proves that the winner still has a superadmin's rights and puts both accounts back for
        // the next round. The loser's token is used again there, as changing a role does not end
        // the session.
        QCOMPARE(cast.service
                     .patch("/api/auth/admin/users/" + emailSegment(loser) + "/role", { { "role", "superadmin" } },
                         tokens.value(winner))
                     .status,
            200);
    }
}

// The column "stored" is the list the account must hold after the request: the new one for a 200,
// the earlier one for a refusal.
void TestServiceAdmin::featureLists_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("detail");
    QTest::addColumn<QStringList>("stored");

    // Must equal the list that featureLists stores before each request; refused rows expect to
    // find it untouched.
    const QStringList start { "weekly_tests" };
    const QString badKey = QStringLiteral("disabled_features must hold feature keys such as \"mock_tests\".");
    QTest::newRow("two keys, order kept") << QByteArray(R"({"disabled_features":["mock_tests","crash_course"]})") << 200
                                          << QString() << QStringList { "mock_tests", "crash_course" };
    // The first occurrence keeps its place: crash_course, mock_tests, crash_course becomes
    // crash_course, mock_tests.
    QTest::newRow("repeats dropped") << QByteArray(R"({"disabled_features":["crash_course","mock_tests","crash_course"]})")
                                     << 200 << QString() << QStringList { "crash_course", "mock_tests" };
    QTest::newRow("empty list enables all")
        << QByteArray(R"({"disabled_features":[]})") << 200 << QString() << QStringList {};
    // Keys are checked for their form and not against the features on offer: legacy_notes is not
    // among the toggleable ones, yet it is stored. "Mock Tests" in a later row fails on its form.
    QTest::newRow("key not offered is kept") << QByteArray(R"({"disabled_features":["weekly_tests","legacy_notes"]})")
                                             << 200 << QString() << QStringList { "weekly_tests", "legacy_notes" };
    QTest::newRow("label instead of key")
        << QByteArray(R"({"disabled_features":["Mock Tests"]})") << 400 << badKey << start;
    QTest::newRow("empty key") << QByteArray(R"({"disabled_features":[""]})") << 400 << badKey << start;
    // One bad element refuses the whole list; the good key before it is not stored.
    QTest::newRow("number in list") << QByteArray(R"({"disabled_features":["mock_tests",1]})") << 400
                                    << "Field \"disabled_features\" must be a list of text values." << start;
    QTest::newRow("text, not list") << QByteArray(R"({"disabled_features":"mock_tests"})") << 400
                                    << "Field \"disabled_features\" must be a list of text values." << start;
    QTest::newRow("missing") << QByteArray(R"({"features":[]})") << 400
                             << "Missing required field \"disabled_features\"." << start;
    // Forty different keys, key_0 to key_39, each well formed. As none repeats, dropping
    // duplicates cannot shorten the list, and the refusal must be due to its length.
    QByteArray many = R"({"disabled_features":[)";
    // The comma goes before every key but the first, so the result is valid JSON and gets past the
    // parser.
    for (int i = 0; i < 40; ++i)
        many += (i ? "," : "") + QByteArray("\"key_") + QByteArray::number(i) + '"';
    many += "]}";
    QTest::newRow("too many keys") << many << 400 << "disabled_features holds too many keys." << start;
}

void TestServiceAdmin::featureLists()
{
    QFETCH(QByteArray, body);
    QFETCH(int, status);
    QFETCH(QString, detail);
    QFETCH(QStringList, stored);

    Cast cast;
    QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
    // Stores a list that is not empty first. With a fresh account, a refused request could not be
    // told from one that cleared the list.
    QCOMPARE(cast.service
                 .patch("/api/auth/admin/users/student%40example.com/features",
                     { { "disabled_features", { "weekly_tests" } } }, cast.superadmin)
                 .status,
        200);

    const HttpReply reply = cast.service.request("PATCH", "/api/auth/admin/users/student%40example.com/features", body,
        { { "Content-Type", "application/json" }, { "Authorization", "Bearer " + cast.superadmin.toUtf8() } });
    QCOMPARE(reply.status, status);
    QCOMPARE(reply.detail(), detail);

    // The student sees the list on the next `me`, and so does the administrator's list.
    json expected = json::array();
    // Starting from an explicit empty array matters for the row that enables everything: it
    // expects [] and not null.
    for (const QString& key : stored)
        expected.push_back(key.toStdString());
    COMPARE_JSON(cast.service.get("/api/auth/me", cast.student).json()["disabled_features"], expected);
    COMPARE_JSON(cast.userNamed("student@example.com")["disabled_features"], expected);
}

// The address is one segment of the path. The rows fix the order of work: split the path at its
// slashes first, then decode each segment exactly once.
void TestServiceAdmin::emailPathSegment_data()
{
    QTest::addColumn<QString>("registered");
    QTest::addColumn<QByteArray>("segment");
    QTest::addColumn<int>("status");

    QTest::newRow("at sign encoded") << "pat@example.com" << QByteArray("pat%40example.com") << 200;
    QTest::newRow("at sign as is") << "pat@example.com" << QByteArray("pat@example.com") << 200;
    QTest::newRow("other case") << "pat@example.com" << QByteArray("PAT%40Example.COM") << 200;
    // %2F becomes a slash only after the path has been split, so an address with a slash in it can
    // still be reached.
    QTest::newRow("encoded slash stays in the segment") << "a/b@example.com" << QByteArray("a%2Fb%40example.com") << 200;
    QTest::newRow("plus sign") << "pat+jee@example.com" << QByteArray("pat%2Bjee%40example.com") << 200;
    QTest::newRow("decoded once only") << "pat@example.com" << QByteArray("pat%2540example.com") << 404;
    // Here the slash cuts the address into two segments, "a" and "b%40example.com", and the verify
    // route does not match.
    QTest::newRow("raw slash splits the path") << "a/b@example.com" << QByteArray("a/b%40example.com") << 404;
}

void TestServiceAdmin::emailPathSegment()
{
    QFETCH(QString, registered);
    QFETCH(QByteArray, segment);
    QFETCH(int, status);

    Cast cast;
    QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
    QCOMPARE(cast.service
                 .post("/api/auth/register",
                     { { "email", registered.toStdString() }, { "password", "their-pass" }, { "display_name", "Pat" } })
                 .status,
        201);
    const HttpReply reply = cast.service.postEmpty("/api/auth/admin/users/" + segment + "/verify", cast.admin);
    QCOMPARE(reply.status, status);
    // The reply gives the address as it was registered, even when the path spelled it
    // PAT%40Example.COM.
    if (status == 200)
        QCOMPARE(text(reply.json()["email"]), registered);
    // The new account starts out unverified, so the flag tells whether the request reached it:
    // true after a 200, still false after a 404.
    COMPARE_JSON(cast.userNamed(registered)["is_verified"], json(status == 200));
}

// An empty error means the account is made. The other rows each break one rule and give the exact
// text the operator sees.
void TestServiceAdmin::createAdminAccount_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("error");

    QTest::newRow("new superadmin") << "boss@example.com"
                                    << "The Boss"
                                    << "boss-pass-1" << QString();
    QTest::newRow("e-mail taken") << "student@example.com"
                                  << "Again"
                                  << "boss-pass-1"
                                  << "An account with this email already exists.";
    // The address differs from the superadmin's only in case and counts as the same account.
    QTest::newRow("e-mail taken, other case") << "ROOT@example.com"
                                              << "Again"
                                              << "boss-pass-1"
                                              << "An account with this email already exists.";
    QTest::newRow("bad e-mail") << "boss"
                                << "The Boss"
                                << "boss-pass-1"
                                << "Enter a valid email address.";
    // Five characters, one below the least length of six.
    QTest::newRow("short password") << "boss@example.com"
                                    << "The Boss"
                                    << "12345"
                                    << "Password must be at least 6 characters.";
    // A name of nothing but a space counts as no name.
    QTest::newRow("blank name") << "boss@example.com"
                                << " "
                                << "boss-pass-1"
                                << "Enter your name.";
}

void TestServiceAdmin::createAdminAccount()
{
    QFETCH(QString, email);
    QFETCH(QString, name);
    QFETCH(QString, password);
    QFETCH(QString, error);

    Cast cast;
    QVERIFY2(cast.setUp(), qPrintable(cast.service.errorText()));
    const json before = cast.userList();
    // The fields are filled by position: address, display name, role.
    kalvoran::AdminAccountRequest request { email, name, QStringLiteral("superadmin") };
    // Works on the settings of the running service and not through a route, as the operator's
    // command does. The result is the error text, empty on success.
    QCOMPARE(kalvoran::createAdminAccount(cast.service.settings(), request, password.toStdString()), error);
    // A refused request must leave the list as it was, including the account whose address was
    // asked for again; there is nobody new to sign in, so the test ends here.
    if (!error.isEmpty()) {
        QVERIFY(cast.userList() == before);
        return;
    }

    // Made verified, with its role, while the service runs; it signs in at once.
    const HttpReply reply = cast.service.post(
        "/api/auth/login", { { "email", email.toStdString() }, { "password", password.toStdString() } });
    QCOMPARE(reply.status, 200);
    QCOMPARE(text(reply.json()["role"]), QStringLiteral("superadmin"));
    COMPARE_JSON(reply.json()["is_admin"], json(true));
    QCOMPARE(text(reply.json()["display_name"]), name);
    // Uses the token from this login on a route for superadmins only, so the role is shown to work
    // and not just to be reported.
    QCOMPARE(cast.service.get("/api/auth/admin/toggleable-features", text(reply.json()["token"])).status, 200);
}

// Gives the tests a QCoreApplication without a GUI, so they run without a display. The moc include
// below is needed because a class with Q_OBJECT is defined in this source file.
QTEST_GUILESS_MAIN(TestServiceAdmin)
#include "tst_service_admin.moc"

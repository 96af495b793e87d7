/*
 * Drives the client of the sign-in service against a server on loopback and checks both ends: the
 * request as the server recorded it, and the result or exception the caller gets. An Op value
 * picks an operation, call() runs it with fixed arguments, routeOf() gives the method and path
 * expected of it, and outcomeOf() turns the way it ended into plain text, so that one test body
 * can serve many table rows. A route has to be set before the call is awaited, and recorded
 * requests are read after it. Further tests cover time-outs, redirects, certificates, reply size,
 * accepted origins and the JSON form of the user records.
 */
#include "data/models/auth_api_exception.h"
#include "data/models/auth_user.h"
#include "data/models/registered_user.h"
#include "data/services/auth_api_client.h"
#include "data/services/service_origin.h"
#include "loopback_http_server.h"
#include "test_support.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;
using JsonFields::Json;

namespace {

// Table rows carry these values in place of calls. A new value needs a case in call() and in
// routeOf(), and rows in the tables that should cover it.
enum class Op {
    Login,
    Register,
    Verify,
    ResendCode,
    ForgotPassword,
    ResetPassword,
    ChangePassword,
    Me,
    ListUsers,
    ToggleableFeatures,
    AdminVerifyUser,
    AdminResetPassword,
    AdminUpdateRole,
    UpdateUserFeatures,
    // Runs the same client method as UpdateUserFeatures, but with an empty list, whose request
    // body is an edge case of its own.
    UpdateUserFeaturesToNone,
};

// The same address stands in userJson, in the expected bodies and, with its at sign encoded, in
// routeOf(), so these have to change together.
const QString email = QStringLiteral("asha.k@example.in");
// Also written out in userJson and in the expected Authorization header.
const QString token = QStringLiteral("tok-123");

// A complete user record, which serves as a good reply for login, verify and me. Its token equals
// the constant above, which the slow reply test compares.
const QByteArray userJson
    = R"({"email":"asha.k@example.in","display_name":"Asha K","is_admin":false,"role":"student","disabled_features":[],"token":"tok-123"})";

// Every operation with fixed arguments, its result dropped.
QCoro::Task<void> call(AuthApiClient& client, Op op)
{
    // The inner and trailing spaces must reach the service as typed; a client that trimmed the
    // password would fail the body comparison.
    const QString password = QStringLiteral("pa ss ");
    const QString code = QStringLiteral("123456");
    const QString newPassword = QStringLiteral("newpass1");
    // The first letter is outside ASCII, so the expected body shows whether the name goes out as
    // UTF-8 and not as an escape.
    const QString name = QStringLiteral("Āsha K");
    const QString role = QStringLiteral("admin");
    // The order is not alphabetical, and the expected body lists the features in this same order.
    const QStringList features { QStringLiteral("mock_tests"), QStringLiteral("crash_course") };
    // There is no default case, so a compiler that checks switches over enums can point out a
    // value without a call.
    switch (op) {
    case Op::Login:
        co_await client.login(email, password);
        break;
    case Op::Register:
        co_await client.registerUser(name, email, password);
        break;
    case Op::Verify:
        // The client takes the code before the address, while the expected body puts the address
        // first. All of these arguments are strings, so a swap would compile and show up only in
        // the body.
        co_await client.verify(code, email);
        break;
    case Op::ResendCode:
        co_await client.resendCode(email);
        break;
    case Op::ForgotPassword:
        co_await client.forgotPassword(email);
        break;
    case Op::ResetPassword:
        co_await client.resetPassword(code, email, newPassword);
        break;
    case Op::ChangePassword:
        // The order is current password, address, new password. Two passwords in swapped places
        // would compile as well and be caught only by the body comparison.
        co_await client.changePassword(password, email, newPassword);
        break;
    case Op::Me:
        co_await client.me(token);
        break;
    case Op::ListUsers:
        co_await client.listUsers(token);
        break;
    case Op::ToggleableFeatures:
        co_await client.toggleableFeatures(token);
        break;
    case Op::AdminVerifyUser:
        co_await client.adminVerifyUser(email, token);
        break;
    case Op::AdminResetPassword:
        co_await client.adminResetPassword(email, token);
        break;
    case Op::AdminUpdateRole:
        co_await client.adminUpdateRole(email, role, token);
        break;
    case Op::UpdateUserFeatures:
        co_await client.updateUserFeatures(features, email, token);
        break;
    case Op::UpdateUserFeaturesToNone:
        co_await client.updateUserFeatures({}, email, token);
        break;
    }
}

struct Route {
    QByteArray method;
    QByteArray path;
};

// The expected routes are written out here and not taken from the client, so a changed path in the
// client makes the tests fail.
Route routeOf(Op op)
{
    // The at sign of the address is expected as %40, since the address is one segment of the path.
    const QByteArray admin = "/api/auth/admin/users/asha.k%40example.in";
    switch (op) {
    case Op::Login:
        return { "POST", "/api/auth/login" };
    case Op::Register:
        return { "POST", "/api/auth/register" };
    case Op::Verify:
        return { "POST", "/api/auth/verify" };
    case Op::ResendCode:
        return { "POST", "/api/auth/resend-code" };
    case Op::ForgotPassword:
        return { "POST", "/api/auth/forgot-password" };
    case Op::ResetPassword:
        return { "POST", "/api/auth/reset-password" };
    case Op::ChangePassword:
        return { "POST", "/api/auth/change-password" };
    case Op::Me:
        return { "GET", "/api/auth/me" };
    case Op::ListUsers:
        return { "GET", "/api/auth/admin/users" };
    case Op::ToggleableFeatures:
        return { "GET", "/api/auth/admin/toggleable-features" };
    case Op::AdminVerifyUser:
        return { "POST", admin + "/verify" };
    case Op::AdminResetPassword:
        return { "POST", admin + "/reset-password" };
    case Op::AdminUpdateRole:
        return { "PATCH", admin + "/role" };
    case Op::UpdateUserFeatures:
    case Op::UpdateUserFeaturesToNone:
        return { "PATCH", admin + "/features" };
    }
    // Reached only for a value outside the enum. The empty route keeps the function from ending
    // without a return value.
    return {};
}

struct Outcome {
    QString kind; // "ok", "api" (AuthApiException), "format" (a type error of a reply), "other"
    QString message;
};

// Waits for the task and reports how it ended as data, so a table can list failures beside
// successes. The task is taken by rvalue reference because it can be awaited only by moving it on,
// and its result is dropped.
template <typename T>
Outcome outcomeOf(QCoro::Task<T>&& task)
{
    try {
        await(std::move(task));
        return { QStringLiteral("ok"), {} };
    } catch (const AuthApiException& error) {
        // The two specific types are caught before std::exception, which would otherwise take any
        // of them derived from it and report the kind as "other".
        return { QStringLiteral("api"), error.detail() };
    } catch (const JsonFields::FormatError& error) {
        return { QStringLiteral("format"), error.message() };
    } catch (const std::exception& error) {
        return { QStringLiteral("other"), QString::fromUtf8(error.what()) };
    }
}

// Bad JSON throws the parser's own exception here and not a FormatError, so the records in the
// tables must be valid JSON even where their fields are wrong.
Json parse(const QByteArray& text)
{
    return Json::parse(text.toStdString());
}

} // namespace

// Lets Qt store an Op in a QVariant, as addColumn and QFETCH need. It stands outside the unnamed
// namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(Op)

class AuthApiClientTest : public QObject {
    Q_OBJECT

private slots:
    void eachOperationSendsItsMethodPathHeadersAndBody_data()
    {
        // The values streamed into each row below must follow the order and the exact types of
        // these columns, which is why the texts are wrapped in QByteArray.
        QTest::addColumn<Op>("op");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("authed");

        // Each reply has to hold what its operation reads, or the call would end in a format error
        // instead of "ok".
        const QByteArray sent = R"({"email_sent":true})";
        const QByteArray done = R"({"message":"done"})";
        QTest::newRow("login") << Op::Login << userJson
                               << QByteArray(R"({"email":"asha.k@example.in","password":"pa ss "})") << false;
        // The expected text goes through QString and toUtf8() to give UTF-8 bytes. Its keys run
        // email, password, display_name, although the method takes the name first.
        QTest::newRow("register")
            << Op::Register << sent
            << QString(R"({"email":"asha.k@example.in","password":"pa ss ","display_name":"Āsha K"})").toUtf8() << false;
        QTest::newRow("verify") << Op::Verify << userJson
                                << QByteArray(R"({"email":"asha.k@example.in","code":"123456"})") << false;
        QTest::newRow("resendCode") << Op::ResendCode << sent << QByteArray(R"({"email":"asha.k@example.in"})") << false;
        QTest::newRow("forgotPassword") << Op::ForgotPassword << sent << QByteArray(R"({"email":"asha.k@example.in"})")
                                        << false;
        QTest::newRow("resetPassword") << Op::ResetPassword << done
                                       << QByteArray(
                                              R"({"email":"asha.k@example.in","code":"123456","new_password":"newpass1"})")
                                       << false;
        QTest::newRow("changePassword")
            << Op::ChangePassword << done
            << QByteArray(R"({"email":"asha.k@example.in","current_password":"pa ss ","new_password":"newpass1"})")
            << false;
        // From this row on the operations carry the token. The GET rows expect an empty body.
        QTest::newRow("me") << Op::Me << userJson << QByteArray() << true;
        QTest::newRow("listUsers") << Op::ListUsers << QByteArray("[]") << QByteArray() << true;
        QTest::newRow("toggleableFeatures") << Op::ToggleableFeatures << QByteArray("{}") << QByteArray() << true;
        // This operation and adminResetPassword are POST requests without a body, because the path
        // already names the user.
        QTest::newRow("adminVerifyUser") << Op::AdminVerifyUser << done << QByteArray() << true;
        QTest::newRow("adminResetPassword") << Op::AdminResetPassword << sent << QByteArray() << true;
        QTest::newRow("adminUpdateRole") << Op::AdminUpdateRole << done << QByteArray(R"({"role":"admin"})") << true;
        QTest::newRow("updateUserFeatures")
            << Op::UpdateUserFeatures << done << QByteArray(R"({"disabled_features":["mock_tests","crash_course"]})")
            << true;
        // Turning nothing off must still send the field with an empty array. Without the field the
        // service could not tell an empty choice from one that was not given.
        QTest::newRow("updateUserFeatures to none")
            << Op::UpdateUserFeaturesToNone << done << QByteArray(R"({"disabled_features":[]})") << true;
    }

    void eachOperationSendsItsMethodPathHeadersAndBody()
    {
        QFETCH(Op, op);
        QFETCH(QByteArray, reply);
        QFETCH(QByteArray, body);
        QFETCH(bool, authed);

        // A new server for each row, so its list of requests starts empty and the count below
        // belongs to this one call.
        LoopbackHttpServer server;
        const Route route = routeOf(op);
        server.route(route.method, route.path, CannedReply::json(200, reply));
        AuthApiClient client(server.origin());
        const Outcome outcome = outcomeOf(call(client, op));
        // The message is compared before the kind, so that a failing row prints the text of the
        // exception and not just its kind.
        QCOMPARE(outcome.message, QString());
        QCOMPARE(outcome.kind, QStringLiteral("ok"));

        // Exactly one request: the client neither repeats the call nor sends another one ahead of
        // it.
        QCOMPARE(server.requests().size(), 1);
        const RecordedRequest& request = server.requests().first();
        QCOMPARE(request.method, route.method);
        QCOMPARE(request.target, route.path);
        // The body is compared byte by byte, so the order of the keys and the lack of spaces count
        // too.
        QCOMPARE(request.body, body);
        // Requests without a body still name a content type, but without the character set that
        // goes with a body.
        QCOMPARE(request.header("Content-Type"),
            body.isEmpty() ? QByteArray("application/json") : QByteArray("application/json; charset=utf-8"));
        QCOMPARE(request.header("Authorization"), authed ? QByteArray("Bearer tok-123") : QByteArray());
        // Needed beside the comparison above, where a header sent without a value could pass for
        // one that was not sent.
        QCOMPARE(request.hasHeader("Authorization"), authed);
    }

    void failuresCarryTheMessageOfTheirKind_data()
    {
        // Six columns: what to call, the three parts of the reply, and the two parts of the
        // expected Outcome.
        QTest::addColumn<Op>("op");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("message");

        const QByteArray json = "application/json";
        const QByteArray html = CannedReply::html(500).body;
        // The expected texts are taken from the exception class, so a change of wording there
        // needs no change here.
        const QString unexpected = AuthApiException::unexpectedResponse();
        const QString wrong = AuthApiException::somethingWentWrong();
        const QString api = QStringLiteral("api");
        const QString format = QStringLiteral("format");

        // Error statuses: POST reads the body first, GET and PATCH the status first.
        QTest::newRow("login 401 with a text detail")
            << Op::Login << 401 << json << QByteArray(R"({"detail":"Incorrect email or password"})") << api
            << QStringLiteral("Incorrect email or password");
        // Only a detail that is text is passed on. A list, a number, an object or no detail at all
        // gives the general message.
        QTest::newRow("login 422 with a list detail")
            << Op::Login << 422 << json << QByteArray(R"({"detail":[{"msg":"field required"}]})") << api << wrong;
        QTest::newRow("login 401 with a number detail")
            << Op::Login << 401 << json << QByteArray(R"({"detail":42})") << api << wrong;
        QTest::newRow("login 400 without detail") << Op::Login << 400 << json << QByteArray("{}") << api << wrong;
        // A POST reads the body before it looks at the status, so a page that is not JSON counts
        // as an unexpected response. The same page in answer to "me" below gives the general
        // message.
        QTest::newRow("login 500 with HTML") << Op::Login << 500 << QByteArray("text/html") << html << api << unexpected;
        // The status alone does not make a POST succeed: its reply must be a JSON object, so an
        // array, an empty body and null are unexpected too.
        QTest::newRow("login 200 with an array") << Op::Login << 200 << json << QByteArray("[]") << api << unexpected;
        QTest::newRow("register 409 with detail")
            << Op::Register << 409 << json << QByteArray(R"({"detail":"Email already registered"})") << api
            << QStringLiteral("Email already registered");
        QTest::newRow("resetPassword 200 with an empty body")
            << Op::ResetPassword << 200 << json << QByteArray() << api << unexpected;
        QTest::newRow("changePassword 200 with null")
            << Op::ChangePassword << 200 << json << QByteArray("null") << api << unexpected;
        QTest::newRow("me 500 with HTML") << Op::Me << 500 << QByteArray("text/html") << html << api << wrong;
        QTest::newRow("me 401 with a text detail")
            << Op::Me << 401 << json << QByteArray(R"({"detail":"Invalid token"})") << api
            << QStringLiteral("Invalid token");
        QTest::newRow("me 403 with an object detail")
            << Op::Me << 403 << json << QByteArray(R"({"detail":{"code":1}})") << api << wrong;
        QTest::newRow("listUsers 403 with detail")
            << Op::ListUsers << 403 << json << QByteArray(R"({"detail":"Admins only"})") << api
            << QStringLiteral("Admins only");
        // The feature list has one message for error statuses and does not pass on the detail of
        // the service, unlike the user list in the row above.
        QTest::newRow("toggleableFeatures 403 with detail")
            << Op::ToggleableFeatures << 403 << json << QByteArray(R"({"detail":"Superadmins only"})") << api
            << AuthApiException::featureListFailed();
        QTest::newRow("toggleableFeatures 500 with HTML") << Op::ToggleableFeatures << 500 << QByteArray("text/html")
                                                          << html << api << AuthApiException::featureListFailed();
        QTest::newRow("adminVerifyUser 404 with detail")
            << Op::AdminVerifyUser << 404 << json << QByteArray(R"({"detail":"User not found"})") << api
            << QStringLiteral("User not found");
        // This follows the order of the other POST requests although it carries a token, so HTML
        // gives the unexpected response message.
        QTest::newRow("adminResetPassword 500 with HTML")
            << Op::AdminResetPassword << 500 << QByteArray("text/html") << html << api << unexpected;
        QTest::newRow("adminUpdateRole 403 with detail")
            << Op::AdminUpdateRole << 403 << json << QByteArray(R"({"detail":"Only a superadmin can change roles"})")
            << api << QStringLiteral("Only a superadmin can change roles");
        // A PATCH looks at the status first and finds no readable detail in the HTML, hence the
        // general message.
        QTest::newRow("updateUserFeatures 500 with HTML")
            << Op::UpdateUserFeatures << 500 << QByteArray("text/html") << html << api << wrong;
        // The single byte E9 is "é" in ISO-8859-1 but not valid UTF-8 on its own, so the right
        // text comes out only if the client follows the character set of the reply. The space
        // after it also ends the hex escape in the literal.
        QTest::newRow("detail in the character set the reply names")
            << Op::Login << 401 << QByteArray("application/json; charset=ISO-8859-1")
            << QByteArray("{\"detail\":\"Caf\xe9 closed\"}") << api << QStringLiteral("Café closed");

        // Success replies: PATCH does not read the body; the others must hold their fields.
        QTest::newRow("adminUpdateRole 200 with HTML")
            << Op::AdminUpdateRole << 200 << QByteArray("text/html") << html << QStringLiteral("ok") << QString();
        // The reply is a JSON object, so the request itself counts as answered. The missing field
        // then surfaces as a FormatError that names it, and not as an AuthApiException.
        QTest::newRow("login 200 without token")
            << Op::Login << 200 << json << QByteArray(R"({"email":"a@b.in","display_name":"A","is_admin":false})")
            << format << QStringLiteral("\"token\": required value is missing");
        QTest::newRow("register 200 without email_sent") << Op::Register << 200 << json << QByteArray("{}") << format
                                                         << QStringLiteral("\"email_sent\": required value is missing");
        QTest::newRow("register 200 with a text email_sent")
            << Op::Register << 200 << json << QByteArray(R"({"email_sent":"yes"})") << format
            << QStringLiteral("\"email_sent\": expected true or false");
        // With status 200 a GET goes on to parse the body, so the same HTML that gave the general
        // message under status 500 is now a format error.
        QTest::newRow("me 200 with HTML") << Op::Me << 200 << QByteArray("text/html") << html << format
                                          << QStringLiteral("the reply is not valid JSON");
        // The user list expects an array and the other replies an object, so an empty object is
        // refused here while it is a good reply for the feature list.
        QTest::newRow("listUsers 200 with an object") << Op::ListUsers << 200 << json << QByteArray("{}") << format
                                                      << QStringLiteral("the top level is not a JSON array");
        QTest::newRow("toggleableFeatures 200 with a number label")
            << Op::ToggleableFeatures << 200 << json << QByteArray(R"({"mock_tests":1})") << format
            << QStringLiteral("\"mock_tests\": expected text");
    }

    void failuresCarryTheMessageOfTheirKind()
    {
        QFETCH(Op, op);
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(QString, kind);
        QFETCH(QString, message);

        LoopbackHttpServer server;
        const Route route = routeOf(op);
        // The fields are status, body, content type, extra headers and delay. The content type
        // comes from the row because both the HTML rows and the character set row depend on it.
        server.route(route.method, route.path, CannedReply { status, body, contentType, {}, 0 });
        AuthApiClient client(server.origin());
        const Outcome outcome = outcomeOf(call(client, op));
        QCOMPARE(outcome.kind, kind);
        // Rows of kind "format" give only the part of the message that names the problem, so it is
        // searched for. The other messages must match in full, which for "ok" means an empty text.
        if (kind == QLatin1String("format"))
            QVERIFY2(outcome.message.contains(message), qPrintable(outcome.message));
        else
            QCOMPARE(outcome.message, message);
    }

    void aServiceOutOfReachFailsWithTheConnectionMessage_data()
    {
        // One row for each way a request is sent: POST with and without a token, GET, the feature
        // list with its own error message, and PATCH.
        QTest::addColumn<Op>("op");
        QTest::newRow("POST") << Op::Login;
        QTest::newRow("authenticated POST") << Op::AdminResetPassword;
        QTest::newRow("GET") << Op::Me;
        // With no answer at all even the feature list reports the failed connection, and not the
        // message it has for error statuses.
        QTest::newRow("feature list") << Op::ToggleableFeatures;
        QTest::newRow("PATCH") << Op::AdminUpdateRole;
    }

    void aServiceOutOfReachFailsWithTheConnectionMessage()
    {
        QFETCH(Op, op);
        AuthApiClient client(unreachableOrigin());
        const Outcome outcome = outcomeOf(call(client, op));
        QCOMPARE(outcome.kind, QStringLiteral("api"));
        // The caller gets the client's own sentence, not the error text of the network library.
        QCOMPARE(outcome.message, AuthApiException::connectionFailed());
    }

    void aReplyAfterTheTimeOutIsIgnored_data()
    {
        // One POST, one GET and one PATCH, since the three handle replies differently.
        QTest::addColumn<Op>("op");
        QTest::newRow("login") << Op::Login;
        QTest::newRow("me") << Op::Me;
        QTest::newRow("updateUserFeatures") << Op::UpdateUserFeatures;
    }

    void aReplyAfterTheTimeOutIsIgnored()
    {
        QFETCH(Op, op);
        LoopbackHttpServer server;
        const Route route = routeOf(op);
        // The reply is held back for 700 ms while the client below gives up after 120 ms. The call
        // must end before 600 ms, which leaves 480 ms for a slow machine and still ends before the
        // reply could arrive.
        server.route(route.method, route.path, CannedReply { 200, userJson, "application/json", {}, 700 });
        AuthApiClient client(server.origin(), std::chrono::milliseconds(120));

        QElapsedTimer clock;
        clock.start();
        const Outcome outcome = outcomeOf(call(client, op));
        QCOMPARE(outcome.kind, QStringLiteral("api"));
        // A time-out is reported with the same message as a service that cannot be reached.
        QCOMPARE(outcome.message, AuthApiException::connectionFailed());
        QVERIFY2(clock.elapsed() < 600, "the call waited for the late reply");

        // The late reply reaches nobody, and the client works on as before.
        QTest::qWait(700);
        // The same route now answers without delay. By this point at least 820 ms have passed, 120
        // in the call and 700 in the wait, so the late reply was due before the second call
        // starts.
        server.route(route.method, route.path, CannedReply::json(200, userJson));
        QCOMPARE(outcomeOf(call(client, op)).kind, QStringLiteral("ok"));
    }

    void aSlowReplyWithinTheTimeOutCounts()
    {
        LoopbackHttpServer server;
        // The counterpart of the test above: a delay of 150 ms against a limit of 3000 ms has to
        // succeed, so the limit is not applied too early.
        server.route("POST", "/api/auth/login", CannedReply { 200, userJson, "application/json", {}, 150 });
        AuthApiClient client(server.origin(), std::chrono::milliseconds(3000));
        const AuthUser user = await(client.login(email, QStringLiteral("pw")));
        QCOMPARE(user.token, token);
    }

    void redirectsNeverLeaveTheOrigin()
    {
        LoopbackHttpServer elsewhere;
        // The second server would answer with a complete user record, so a redirect that was
        // followed would end as a successful login and not go unnoticed.
        elsewhere.route("POST", "/api/auth/login", CannedReply::json(200, userJson));
        LoopbackHttpServer server;
        // Status 307 asks for the same method and body at the new place, so following it would
        // send the password along. The other server listens on its own port, which makes it
        // another origin.
        server.route("POST", "/api/auth/login",
            CannedReply { 307, {}, {}, { { "Location", elsewhere.origin().toUtf8() + "/api/auth/login" } }, 0 });
        AuthApiClient client(server.origin());

        const Outcome outcome = outcomeOf(client.login(email, QStringLiteral("secret")));
        QCOMPARE(outcome.message, AuthApiException::connectionFailed());
        // Gives a stray request time to arrive before the list is checked; without the wait an
        // empty list would prove little.
        QTest::qWait(50);
        QVERIFY2(elsewhere.requests().isEmpty(), "the password went to another origin");
    }

    void aCertificateThatIsNotTrustedIsNeverAccepted()
    {
        // A TLS server on loopback with a self-signed certificate made for this test.
        QTemporaryDir dir;
        QProcess openssl;
        openssl.setWorkingDirectory(dir.path());
        // The certificate names the loopback address as its subject alternative name, so the host
        // matches and the unknown issuer is what remains to object to. The key is written without
        // a passphrase, because it is loaded below without one.
        openssl.start(QStringLiteral("openssl"),
            { QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("rsa:2048"),
                QStringLiteral("-nodes"), QStringLiteral("-keyout"), QStringLiteral("key.pem"), QStringLiteral("-out"),
                QStringLiteral("cert.pem"), QStringLiteral("-days"), QStringLiteral("1"), QStringLiteral("-subj"),
                QStringLiteral("/CN=127.0.0.1"), QStringLiteral("-addext"),
                QStringLiteral("subjectAltName=IP:127.0.0.1") });
        // A machine without the tool, or with one that does not know these options, skips the test
        // and does not fail it. The first condition also covers a program that could not be
        // started.
        if (!openssl.waitForFinished(30000) || openssl.exitCode() != 0)
            QSKIP("openssl cannot make a test certificate here");
        QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
        // fromPath() returns a list, and value(0) gives a null certificate, not an invalid access,
        // if the file could not be read.
        tls.setLocalCertificate(QSslCertificate::fromPath(dir.filePath(QStringLiteral("cert.pem"))).value(0));
        // The algorithm has to match the rsa:2048 key requested above.
        tls.setPrivateKey(QSslKey(readAll(dir.filePath(QStringLiteral("key.pem"))), QSsl::Rsa));
        QSslServer server;
        server.setSslConfiguration(tls);
        // Port 0 lets the system choose a free port, which the client's origin then takes from
        // serverPort().
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));
        // Set once a client begins a handshake. Without it the test would also pass if the client
        // had not reached the server at all.
        bool connected = false;
        bool trusted = false; // a connection becomes pending only after a completed handshake
        connect(&server, &QSslServer::startedEncryptionHandshake, this, [&] { connected = true; });
        connect(&server, &QTcpServer::pendingConnectionAvailable, this, [&] {
            trusted = true;
            // Pending connections are taken out of the queue and released, though the test expects
            // none to get this far.
            while (QTcpSocket* socket = server.nextPendingConnection())
                socket->deleteLater();
        });

        AuthApiClient client(QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()));
        const Outcome outcome = outcomeOf(client.login(email, QStringLiteral("secret")));
        QCOMPARE(outcome.message, AuthApiException::connectionFailed());
        // Lets the server handle events still on their way, so that a handshake completed a little
        // later would be noticed.
        QTest::qWait(50);
        QVERIFY(connected);
        QVERIFY2(!trusted, "the client accepted a certificate nobody trusts");
    }

    void anOversizedReplyIsRefused()
    {
        LoopbackHttpServer server;
        QByteArray huge = "{\"detail\":\"";
        // The filler alone is 1024 bytes over the limit. With 11 bytes before it and 2 after it
        // the body is 1037 bytes too long.
        huge += QByteArray(int(ServiceHttp::maxBodyBytes) + 1024, 'x');
        huge += "\"}";
        server.route("GET", "/api/auth/me", CannedReply::json(401, huge));
        AuthApiClient client(server.origin());
        // The body is valid JSON with a text detail, so a client without the limit would report
        // the long run of letters. The connection message shows that the reply was dropped before
        // it was read.
        QCOMPARE(outcomeOf(client.me(token)).message, AuthApiException::connectionFailed());
    }

    void resultsAreReadFromTheReply()
    {
        LoopbackHttpServer server;
        // This record tests the lenient side of reading: there is no role, the feature list is
        // null and one key is unknown, and still the login must succeed.
        server.route("POST", "/api/auth/login",
            CannedReply::json(200,
                R"({"token":"t-9","email":"r@x.in","display_name":"Ravi","is_admin":true,"disabled_features":null,"extra":1})"));
        // False is an answer and not a failure, so registerUser() returns it and does not throw.
        server.route("POST", "/api/auth/register", CannedReply::json(200, R"({"email_sent":false})"));
        server.route("GET", "/api/auth/admin/toggleable-features",
            CannedReply::json(200,
                R"({"weekly_tests":"Weekly Test","crash_course":"40-Day Crash Course","mock_tests":"Mock Tests"})"));
        // The first user lacks a role and has a time that ends in Z; the second has a role, no
        // feature list and a time without a zone.
        server.route("GET", "/api/auth/admin/users",
            CannedReply::json(200,
                R"([{"email":"z@x.in","display_name":"Zed","is_admin":false,"is_verified":false,"created_at":"2026-03-05T10:37:00Z","disabled_features":["mock_tests"]},
                                       {"email":"a@x.in","display_name":"Ann","is_admin":true,"role":"superadmin","is_verified":true,"created_at":"2026-03-05T16:07:00"}])"));
        AuthApiClient client(server.origin());

        const AuthUser user = await(client.login(email, QStringLiteral("pw")));
        QCOMPARE(user.email, QStringLiteral("r@x.in"));
        QCOMPARE(user.displayName, QStringLiteral("Ravi"));
        QVERIFY(user.isAdmin);
        // The reply held no role, so it is derived from is_admin being true.
        QCOMPARE(user.role, QStringLiteral("admin"));
        QCOMPARE(user.disabledFeatures, QStringList());
        QCOMPARE(user.token, QStringLiteral("t-9"));

        QCOMPARE(await(client.registerUser(QStringLiteral("Ravi"), email, QStringLiteral("pw"))), false);

        const FeatureLabels features = await(client.toggleableFeatures(token));
        const FeatureLabels expected { { QStringLiteral("weekly_tests"), QStringLiteral("Weekly Test") },
            { QStringLiteral("crash_course"), QStringLiteral("40-Day Crash Course") },
            { QStringLiteral("mock_tests"), QStringLiteral("Mock Tests") } };
        QVERIFY(features == expected);

        const std::vector<RegisteredUser> users = await(client.listUsers(token));
        // The users stay in the order of the reply, "z" before "a", as the next lines rely on.
        QCOMPARE(users.size(), std::size_t(2));
        QCOMPARE(users[0].email, QStringLiteral("z@x.in"));
        // The derived role for a user who is not an administrator.
        QCOMPARE(users[0].role, QStringLiteral("student"));
        QCOMPARE(users[0].disabledFeatures, QStringList { QStringLiteral("mock_tests") });
        // The Z marks UTC, so 10:37 is kept as a UTC time.
        QCOMPARE(users[0].createdAt, QDateTime(QDate(2026, 3, 5), QTime(10, 37), Qt::UTC));
        QCOMPARE(users[1].role, QStringLiteral("superadmin"));
        QVERIFY(users[1].isVerified);
        QCOMPARE(users[1].createdAt, QDateTime(QDate(2026, 3, 5), QTime(16, 7)));
        // QDateTime compares points in time, so on a machine whose zone is UTC the line above
        // would also accept a UTC value. The time specification is therefore checked by itself.
        QCOMPARE(users[1].createdAt.timeSpec(), Qt::LocalTime);
        QCOMPARE(users[1].disabledFeatures, QStringList());
    }

    // An empty object means that there are no features to toggle, and must not be taken for a
    // failed request.
    void anEmptyFeatureListIsEmpty()
    {
        LoopbackHttpServer server;
        server.route("GET", "/api/auth/admin/toggleable-features", CannedReply::json(200, "{}"));
        AuthApiClient client(server.origin());
        QVERIFY(await(client.toggleableFeatures(token)).empty());
    }

    void emailSegmentsArePercentEncoded_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QByteArray>("segment");
        QTest::newRow("at sign") << QStringLiteral("asha.k@example.in") << QByteArray("asha.k%40example.in");
        // The marks in this address stay as they are, apart from the at sign.
        QTest::newRow("kept marks") << QStringLiteral("o'neil_(x)!~*-1@a.in") << QByteArray("o'neil_(x)!~*-1%40a.in");
        // A space becomes %20 and a plus %2B. A bare plus could be read as a space by a service
        // that decodes paths like form data.
        QTest::newRow("plus and space") << QStringLiteral("a+b c@a.in") << QByteArray("a%2Bb%20c%40a.in");
        // Unencoded, the slash would split the segment, and the question mark or the hash would
        // end the path. The percent sign becomes %25, so that "%e" is not taken for the start of
        // an escape.
        QTest::newRow("path and query marks")
            << QStringLiteral("a/b?c#d%e@a.in") << QByteArray("a%2Fb%3Fc%23d%25e%40a.in");
        // The letter "ë" is the two bytes C3 AB in UTF-8, and each byte gets its own escape.
        QTest::newRow("non-ASCII as UTF-8") << QStringLiteral("zoë@a.in") << QByteArray("zo%C3%AB%40a.in");
    }

    void emailSegmentsArePercentEncoded()
    {
        QFETCH(QString, address);
        QFETCH(QByteArray, segment);
        QCOMPARE(AuthApiClient::emailSegment(address), segment);

        // And the segment reaches the service exactly so.
        LoopbackHttpServer server;
        // The route is set with the encoded segment. Building the URL must neither decode %2F back
        // to a slash nor turn %40 into %2540.
        server.route("POST", "/api/auth/admin/users/" + segment + "/verify", CannedReply::json(200, "{}"));
        AuthApiClient client(server.origin());
        await(client.adminVerifyUser(address, token));
        QCOMPARE(server.requests().size(), 1);
        // The target is compared with the expected text itself, not with a decoded form in which
        // both spellings would look alike.
        QCOMPARE(server.requests().first().target, "/api/auth/admin/users/" + segment + "/verify");
    }

    void onlyAnHttpsOrLoopbackOriginIsAccepted_data()
    {
        QTest::addColumn<QString>("origin");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("https") << QStringLiteral("https://api.veltrasa.in") << true;
        // A single slash at the end is accepted, while a real path, as in a row further down, is
        // not.
        QTest::newRow("https with port and slash") << QStringLiteral("https://api.veltrasa.in:8443/") << true;
        QTest::newRow("http on 127.0.0.1") << QStringLiteral("http://127.0.0.1:8787") << true;
        QTest::newRow("http on localhost") << QStringLiteral("http://localhost:8787") << true;
        // The IPv6 loopback address stands in square brackets, as URLs require to tell its colons
        // from the one before the port.
        QTest::newRow("http on ::1") << QStringLiteral("http://[::1]:8787") << true;
        QTest::newRow("http elsewhere") << QStringLiteral("http://api.veltrasa.in") << false;
        // The host begins with the loopback address but is an ordinary name, so a check of the
        // first characters alone would let plain HTTP through to another machine.
        QTest::newRow("http on a look-alike host") << QStringLiteral("http://127.0.0.1.example.com") << false;
        QTest::newRow("another scheme") << QStringLiteral("ftp://api.veltrasa.in") << false;
        QTest::newRow("with a path") << QStringLiteral("https://api.veltrasa.in/v1") << false;
        // A user name before the host is refused even with HTTPS.
        QTest::newRow("with user info") << QStringLiteral("https://me@api.veltrasa.in") << false;
        QTest::newRow("no host") << QStringLiteral("https://") << false;
        QTest::newRow("empty") << QString() << false;
    }

    void onlyAnHttpsOrLoopbackOriginIsAccepted()
    {
        QFETCH(QString, origin);
        QFETCH(bool, accepted);
        // The rule is checked in two places: parse() answers with an empty optional, while the
        // constructor of the client throws. Both must agree on every row.
        QCOMPARE(ServiceOrigin::parse(origin).has_value(), accepted);
        bool constructed = true;
        try {
            AuthApiClient client(origin);
        } catch (const std::invalid_argument&) {
            // Only std::invalid_argument counts as a refusal; another exception would leave the
            // test function and fail it.
            constructed = false;
        }
        QCOMPARE(constructed, accepted);
    }

    void authUserReadsTheServiceRecord_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("disabled");
        // Empty for a record that must be read. Otherwise it is a part of the expected message,
        // and the role and list of that row are not looked at.
        QTest::addColumn<QString>("error");

        QTest::newRow("no role, administrator")
            << QByteArray(R"({"email":"a@b","display_name":"A","is_admin":true,"token":"t"})")
            << QStringLiteral("admin") << QStringList() << QString();
        QTest::newRow("no role, student")
            << QByteArray(R"({"email":"a@b","display_name":"A","is_admin":false,"token":"t"})")
            << QStringLiteral("student") << QStringList() << QString();
        // A null role or feature list is treated like a missing one, so this gives the same user
        // as the first row.
        QTest::newRow("null role and features") << QByteArray(
            R"({"email":"a@b","display_name":"A","is_admin":true,"role":null,"disabled_features":null,"token":"t"})")
                                                << QStringLiteral("admin") << QStringList() << QString();
        // A role that is given wins over is_admin, here "superadmin" beside false, and the
        // features keep their order, "b" before "a".
        QTest::newRow("role and features kept") << QByteArray(
            R"({"email":"a@b","display_name":"A","is_admin":false,"role":"superadmin","disabled_features":["b","a"],"token":"t"})")
                                                << QStringLiteral("superadmin")
                                                << QStringList { QStringLiteral("b"), QStringLiteral("a") } << QString();
        QTest::newRow("no token") << QByteArray(R"({"email":"a@b","display_name":"A","is_admin":false})") << QString()
                                  << QStringList() << QStringLiteral("\"token\"");
        // The text "true" is not accepted as a truth value.
        QTest::newRow("is_admin as text")
            << QByteArray(R"({"email":"a@b","display_name":"A","is_admin":"true","token":"t"})") << QString()
            << QStringList() << QStringLiteral("\"is_admin\"");
        // One wrong element makes the whole record fail, and the message names the field. Dropping
        // the element without a word would change which features are turned off.
        QTest::newRow("a feature that is no text")
            << QByteArray(R"({"email":"a@b","display_name":"A","is_admin":false,"disabled_features":[1],"token":"t"})")
            << QString() << QStringList() << QStringLiteral("\"disabled_features\"");
        QTest::newRow("role as a number")
            << QByteArray(R"({"email":"a@b","display_name":"A","is_admin":false,"role":2,"token":"t"})") << QString()
            << QStringList() << QStringLiteral("\"role\"");
        QTest::newRow("not an object") << QByteArray("[]") << QString() << QStringList()
                                       << QStringLiteral("not a JSON object");
    }

    void authUserReadsTheServiceRecord()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, role);
        QFETCH(QStringList, disabled);
        QFETCH(QString, error);
        try {
            const AuthUser user = AuthUser::fromJson(parse(json));
            // Reached only if the record was read, so a row that expects an error fails here. The
            // catch below covers the opposite case, an error nobody expected.
            QVERIFY2(error.isEmpty(), "a bad record was read");
            QCOMPARE(user.role, role);
            QCOMPARE(user.disabledFeatures, disabled);
        } catch (const JsonFields::FormatError& failure) {
            QVERIFY2(!error.isEmpty() && failure.message().contains(error), qPrintable(failure.message()));
        }
    }

    void authUserWritesAllKeysInOrderAndStoresNoToken()
    {
        const AuthUser user { QStringLiteral("a@b.in"), QStringLiteral("Ā"), false, QStringLiteral("student"), {},
            QStringLiteral("t-1") };
        // The exact text is compared, so this pins the order of the keys, the empty array that is
        // still written, and the letter outside ASCII that is not escaped.
        QCOMPARE(QString::fromStdString(user.toJson().dump()),
            QStringLiteral(
                R"({"email":"a@b.in","display_name":"Ā","is_admin":false,"role":"student","disabled_features":[],"token":"t-1"})"));
        // The stored form has the same keys in the same order, only without the token.
        QCOMPARE(QString::fromStdString(user.toStoredJson().dump()),
            QStringLiteral(
                R"({"email":"a@b.in","display_name":"Ā","is_admin":false,"role":"student","disabled_features":[]})"));

        // Starts as true, the opposite of what is expected, so the check fails if the call leaves
        // it untouched.
        bool hadToken = true;
        AuthUser stored = AuthUser::fromStoredJson(user.toStoredJson(), &hadToken);
        QVERIFY(!hadToken);
        // The stored record has no token, so it is put back by hand before the comparison, which
        // includes that field.
        stored.token = user.token;
        QCOMPARE(stored, user);
        // A stored record that does hold a token is still read in full, and the flag tells the
        // caller that it was there.
        QCOMPARE(AuthUser::fromStoredJson(user.toJson(), &hadToken), user);
        QVERIFY(hadToken);
        QCOMPARE(AuthUser::fromJson(user.toJson()), user);
    }

    void registeredUserNeedsItsRequiredFields_data()
    {
        // The expected error is only the quoted name of the field, so the rest of the message may
        // change.
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("error");
        QTest::newRow("no is_verified") << QByteArray(
            R"({"email":"a@b","display_name":"A","is_admin":false,"created_at":"2026-03-05T10:00:00Z"})")
                                        << QStringLiteral("\"is_verified\"");
        // Text is not enough: it must also parse as a date.
        QTest::newRow("created_at not a date") << QByteArray(
            R"({"email":"a@b","display_name":"A","is_admin":false,"is_verified":true,"created_at":"yesterday"})")
                                               << QStringLiteral("\"created_at\"");
        // A time given as a number is refused too, since the field has to be text.
        QTest::newRow("created_at a number") << QByteArray(
            R"({"email":"a@b","display_name":"A","is_admin":false,"is_verified":true,"created_at":1741168620})")
                                             << QStringLiteral("\"created_at\"");
        QTest::newRow("no display name") << QByteArray(
            R"({"email":"a@b","is_admin":false,"is_verified":true,"created_at":"2026-03-05"})")
                                         << QStringLiteral("\"display_name\"");
    }

    void registeredUserNeedsItsRequiredFields()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, error);
        try {
            RegisteredUser::fromJson(parse(json));
            // Only a FormatError leads past this line to the check below; a record that is read
            // without complaint fails the test.
            QFAIL("a bad record was read");
        } catch (const JsonFields::FormatError& failure) {
            QVERIFY2(failure.message().contains(error), qPrintable(failure.message()));
        }
    }

    void theExceptionTextIsTheDetailAlone()
    {
        const AuthApiException error(QStringLiteral("Café closed"));
        // The text has to be UTF-8 and carry no prefix with the type, because callers that catch
        // std::exception see nothing else.
        QCOMPARE(QString::fromUtf8(error.what()), QStringLiteral("Café closed"));
    }
};

// Runs the tests with a QCoreApplication, whose event loop the sockets and timers need, and
// without a display. The .moc file is included because the class with Q_OBJECT is defined in a
// source file and not in a header.
QTEST_GUILESS_MAIN(AuthApiClientTest)
#include "tst_auth_api_client.moc"

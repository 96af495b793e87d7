/*
 * Drives the sign-in, sign-up and verification form models and checks what they tell the user and
 * what they send. The tests that use forms build an Installation in a new folder and point it at
 * the service shared by the whole run, at a server with canned replies, or at an address where
 * connecting fails. A form judges its fields first, and a bad field ends the action without a
 * request, which the tests prove by counting requests before and after. The service keeps its
 * accounts from test to test, so each test that registers an account uses an address of its own.
 */
#include "app_settings.h"
#include "core/app_startup.h"
#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "data/services/auth_api_client.h"
#include "features/auth/auth_validation.h"
#include "features/auth/login_model.h"
#include "features/auth/password_rules.h"
#include "features/auth/signup_model.h"
#include "features/auth/verify_code_model.h"
#include "loopback_http_server.h"
#include "memory_secret_store.h"
#include "service_harness.h"
#include "test_support.h"

#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// The app's side of one installation: an account holder talking to `origin` and the learner's
// progress, over preferences files in a temporary folder.
struct Installation {
    // Declared first and so destroyed last: the objects below that work with files in this folder
    // are released before it is deleted.
    QTemporaryDir dir;
    std::shared_ptr<PreferencesStore> progressStore;
    std::unique_ptr<LocalUserProgressRepository> repository;
    std::unique_ptr<UserProgressProvider> progress;
    std::unique_ptr<AuthProvider> auth;

    explicit Installation(const QString& origin, const QByteArray& progressFile = {})
    {
        const QString progressPath = dir.path() + QStringLiteral("/progress.json");
        // With no content given, no file is written and the progress starts from a missing one.
        // Given content, even broken content, must be on disk before the store for that path is
        // asked for.
        if (!progressFile.isEmpty())
            writeAll(progressPath, progressFile);
        progressStore = PreferencesStore::forFile(progressPath);
        repository = std::make_unique<LocalUserProgressRepository>(progressStore);
        progress = std::make_unique<UserProgressProvider>(*repository);
        // The session file lies in the temporary folder and the secrets stay in memory, so an
        // installation starts with no sign-in of its own and leaves none on the machine.
        auth = std::make_unique<AuthProvider>(std::make_unique<AuthApiClient>(origin),
            PreferencesStore::forFile(dir.path() + QStringLiteral("/session.json")),
            std::make_shared<MemorySecretStore>());
    }
};

// Works only after initTestCase() has started the service, because the port is asked from the
// running harness.
QString originOf(const ServiceHarness& service)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(service.port());
}

// Requests the service has answered on `path` so far.
int requestsTo(const ServiceHarness& service, const QString& path)
{
    // The spaces on both sides make the whole path match, so a longer path that begins the same
    // way is not counted. The log covers the whole run, so callers compare two counts instead of
    // expecting a fixed number.
    return service.settledLogCount(QStringLiteral(" %1 ").arg(path));
}

} // namespace

// The sign-in, sign-up and verification forms against the stand-in service.
class SignInFormsTest : public QObject {
    Q_OBJECT

    ServiceHarness m_service;

private slots:
    void initTestCase()
    {
        AppStartup::initialisePlatform();
        // When this check fails QtTest runs none of the tests, so a service that does not start is
        // reported once, with its own error text.
        QVERIFY2(m_service.start(), qPrintable(m_service.errorText()));
    }

    // Each row names a rule, gives it a text and states the message it must return. An empty
    // message means that the text is accepted.
    void fieldRules_data()
    {
        QTest::addColumn<QString>("rule");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("message");
        // The text is trimmed before it is judged, so three spaces count as nothing entered and
        // not as an invalid address.
        QTest::newRow("sign-in email empty") << "signInEmail"
                                             << "   "
                                             << "Enter your email";
        QTest::newRow("sign-in email without at") << "signInEmail"
                                                  << "asha.example.in"
                                                  << "Enter a valid email";
        // Signing in asks for little more than an at sign, so this address passes here although
        // the sign-up rule refuses it below. The spaces around it do not matter.
        QTest::newRow("sign-in email needs no dot") << "signInEmail"
                                                    << " asha@localhost "
                                                    << "";
        QTest::newRow("sign-in password empty") << "signInPassword"
                                                << ""
                                                << "Enter your password";
        // Passwords are not trimmed. Two spaces are a password like any other, and only an empty
        // text is refused.
        QTest::newRow("sign-in password of spaces") << "signInPassword"
                                                    << "  "
                                                    << "";
        QTest::newRow("name of spaces") << "signUpName"
                                        << " \t "
                                        << "Enter your name";
        QTest::newRow("name") << "signUpName"
                              << " Asha "
                              << "";
        QTest::newRow("sign-up email empty") << "signUpEmail"
                                             << ""
                                             << "Enter your email";
        // Sign-up is stricter: the part after the at sign needs a dot with something behind it,
        // and the address may have neither a second at sign nor a space inside. Spaces around it
        // are still ignored.
        QTest::newRow("sign-up email without dot") << "signUpEmail"
                                                   << "asha@localhost"
                                                   << "Enter a valid email";
        QTest::newRow("sign-up email with space inside") << "signUpEmail"
                                                         << "as ha@example.in"
                                                         << "Enter a valid email";
        QTest::newRow("sign-up email with two ats") << "signUpEmail"
                                                    << "a@b@example.in"
                                                    << "Enter a valid email";
        QTest::newRow("sign-up email ending in dot") << "signUpEmail"
                                                     << "asha@example."
                                                     << "Enter a valid email";
        QTest::newRow("sign-up email trimmed") << "signUpEmail"
                                               << "  asha@example.co.in "
                                               << "";
        QTest::newRow("password of five") << "signUpPassword"
                                          << "abcde"
                                          << "At least 6 characters";
        QTest::newRow("password of six spaces") << "signUpPassword"
                                                << "      "
                                                << "";
        // Spaces count towards the length: five letters and one space make the six characters that
        // are needed, while the five letters of "abcde" alone are refused.
        QTest::newRow("five letters and a space") << "signUpPassword"
                                                  << " abcde"
                                                  << "";
        QTest::newRow("code of five") << "verificationCode"
                                      << "12345"
                                      << "Enter the 6-digit code.";
        // Here trimming comes before counting. Six spaces have the right length but leave nothing,
        // while " 123456 " has eight characters and is accepted as six.
        QTest::newRow("code of six spaces") << "verificationCode"
                                            << "      "
                                            << "Enter the 6-digit code.";
        QTest::newRow("code of seven") << "verificationCode"
                                       << "1234567"
                                       << "Enter the 6-digit code.";
        // The rule looks at the length and not at the kind of character, so letters pass the form
        // and the service decides about them, as signUpThenVerify() shows.
        QTest::newRow("code of six letters") << "verificationCode"
                                             << "abcdef"
                                             << "";
        QTest::newRow("code with spaces around") << "verificationCode"
                                                 << " 123456 "
                                                 << "";
    }

    void fieldRules()
    {
        QFETCH(QString, rule);
        QFETCH(QString, text);
        QFETCH(QString, message);
        const QHash<QString, QString (*)(const QString&)> rules {
            { "signInEmail", AuthValidation::signInEmail },
            { "signInPassword", AuthValidation::signInPassword },
            { "signUpName", AuthValidation::signUpName },
            { "signUpEmail", AuthValidation::signUpEmail },
            { "signUpPassword", PasswordRules::newPassword },
            { "verificationCode", AuthValidation::verificationCode },
        };
        // Each rule name used in the rows must be a key of the table. For an unknown name value()
        // gives a null function pointer, and calling it would crash the test instead of failing
        // it.
        QCOMPARE(rules.value(rule)(text), message);
    }

    void theConfirmationMustMatchExactly()
    {
        // One trailing space is enough for a mismatch. Trimming the second entry would hide a
        // typing error in a password that is itself taken with its spaces.
        QCOMPARE(PasswordRules::confirmation("secret1", "secret1 "), QStringLiteral("Passwords do not match"));
        QCOMPARE(PasswordRules::confirmation("secret1", "secret1"), QString());
    }

    void signInSendsTheTrimmedEmailAndTheExactPassword()
    {
        const QString password = QStringLiteral(" pass word ");
        // The password has a space at each end, so a form that trimmed it would send "pass word"
        // and be refused. An empty return value here would mean that the account was not set up.
        QVERIFY(!m_service.registerAndVerify("trim@example.in", password, "Trim Test").isEmpty());
        Installation app(originOf(m_service));
        LoginModel form(*app.auth, *app.progress);
        QSignalSpy signedIn(&form, &LoginModel::signedIn);

        // The password without its spaces is another password.
        form.setEmail(QStringLiteral("  trim@example.in  "));
        form.setPassword(password.trimmed());
        await(form.login());
        QCOMPARE(form.error(), QStringLiteral("Incorrect email or password."));
        // After a refusal the fields still hold what was typed, with the spaces around the
        // address, so the user can correct the one that was wrong.
        QCOMPARE(form.email(), QStringLiteral("  trim@example.in  "));
        QCOMPARE(form.password(), password.trimmed());
        QVERIFY(!form.busy());
        QCOMPARE(signedIn.size(), 0);

        form.setPassword(password);
        await(form.login());
        // The next try takes the old refusal away. The spy holds one signal for the two tries, so
        // the failed one sent none.
        QCOMPARE(form.error(), QString());
        QCOMPARE(signedIn.size(), 1);
        QCOMPARE(app.auth->email(), QStringLiteral("trim@example.in"));
        // The name was given at registration and reaches the learner's progress through the
        // sign-in, as this installation started without a progress file.
        QCOMPARE(app.progress->displayName(), QStringLiteral("Trim Test"));
    }

    void anInvalidSignInSendsNothing()
    {
        Installation app(originOf(m_service));
        LoginModel form(*app.auth, *app.progress);
        const int before = requestsTo(m_service, "/api/auth/login");
        form.setEmail(QStringLiteral("no-at-sign"));
        await(form.login());
        QCOMPARE(form.emailMessage(), QStringLiteral("Enter a valid email"));
        // Both fields are judged in one go, so the user sees every message at once and not only
        // the first.
        QCOMPARE(form.passwordMessage(), QStringLiteral("Enter your password"));
        QVERIFY(!form.busy());
        // Editing takes a field's message away without judging the new text; the next start does.
        form.setEmail(QStringLiteral("still-no-at-sign"));
        QCOMPARE(form.emailMessage(), QString());
        await(form.login());
        QCOMPARE(form.emailMessage(), QStringLiteral("Enter a valid email"));
        // Two tries were made with a bad address, and the count has not moved.
        QCOMPARE(requestsTo(m_service, "/api/auth/login"), before);
        form.setEmail(QStringLiteral("x@y"));
        form.setPassword(QStringLiteral("whatever"));
        await(form.login());
        QCOMPARE(form.emailMessage(), QString());
        QCOMPARE(form.passwordMessage(), QString());
        // An address and a password that pass the rules do lead to one request. This shows that
        // the counting works, so the unchanged count above means something.
        QCOMPARE(requestsTo(m_service, "/api/auth/login"), before + 1);
    }

    void anUnverifiedAccountIsOfferedItsCode()
    {
        const QString email = QStringLiteral("unconfirmed@example.in");
        // Registers straight at the service and leaves the code unused, so the account exists but
        // is unverified. The status is checked to keep a failed set-up from looking like a fault
        // in the form.
        QCOMPARE(m_service
                     .post("/api/auth/register",
                         { { "email", email.toStdString() }, { "password", "secret-1" }, { "display_name", "Un Sure" } })
                     .status,
            201);
        Installation app(originOf(m_service));
        LoginModel form(*app.auth, *app.progress);
        QSignalSpy signedIn(&form, &LoginModel::signedIn);
        form.setEmail(QStringLiteral(" %1 ").arg(email));
        form.setPassword(QStringLiteral("secret-1"));
        await(form.login());
        QCOMPARE(form.error(),
            QStringLiteral("Please verify your email before logging in. Check your inbox for the 6-digit code."));
        // The offered address is the trimmed one, although the field holds it with spaces around
        // it.
        QCOMPARE(form.unverifiedEmail(), email);
        QCOMPARE(signedIn.size(), 0);
        QVERIFY(!app.auth->isSignedIn());

        // The offer is for that address only; the refusal itself stays until the next try.
        form.setPassword(QStringLiteral("secret-2"));
        QCOMPARE(form.unverifiedEmail(), email);
        form.setEmail(QStringLiteral("someone.else@example.in"));
        QCOMPARE(form.unverifiedEmail(), QString());
        QVERIFY(!form.error().isEmpty());

        // A wrong password for the same address tells nothing about its verification.
        form.setEmail(email);
        // The password is still "secret-2" from above, while the address is the unverified one
        // again. The service answers as for any wrong password, and no code is offered.
        await(form.login());
        QCOMPARE(form.error(), QStringLiteral("Incorrect email or password."));
        QCOMPARE(form.unverifiedEmail(), QString());
    }

    // The service's status decides, whatever its words say.
    void theStatusTellsAnUnverifiedAccount_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("offered");
        // A code is offered for status 403 with a readable detail. The words differ from the
        // service's usual ones on purpose, so a form that searched the text would fail here.
        QTest::newRow("403 in other words") << 403 << QByteArray(R"({"detail":"Confirm your address first."})")
                                            << "Confirm your address first." << true;
        // The opposite case: the words speak of verifying, but status 401 must not lead to an
        // offer.
        QTest::newRow("401 that mentions verifying")
            << 401 << QByteArray(R"({"detail":"Please verify your email before logging in."})")
            << "Please verify your email before logging in." << false;
        // The detail is a list and not a text, so the general message is shown. Status 403 alone
        // is then not enough for an offer.
        QTest::newRow("403 without a detail")
            << 403 << QByteArray(R"({"detail":["no"]})") << "Something went wrong." << false;
        QTest::newRow("429") << 429 << QByteArray(R"({"detail":"Too many attempts."})") << "Too many attempts." << false;
    }

    void theStatusTellsAnUnverifiedAccount()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, error);
        QFETCH(bool, offered);
        LoopbackHttpServer server;
        // A canned reply gives the test control over status and body, which the shared service
        // would not allow. The route must be in place before login() sends its request.
        server.route("POST", "/api/auth/login", CannedReply::json(status, body));
        Installation app(server.origin());
        LoginModel form(*app.auth, *app.progress);
        form.setEmail(QStringLiteral("asha@example.in"));
        form.setPassword(QStringLiteral("secret-1"));
        await(form.login());
        QCOMPARE(form.error(), error);
        QCOMPARE(form.unverifiedEmail(), offered ? QStringLiteral("asha@example.in") : QString());
    }

    void aSignInStandsWhenTheNameCannotBeStored()
    {
        QVERIFY(!m_service.registerAndVerify("name-fails@example.in", "secret-1", "Named").isEmpty());
        // A progress file that is not JSON cannot be opened, so the name cannot be stored.
        Installation app(originOf(m_service), "not json");
        LoginModel form(*app.auth, *app.progress);
        QSignalSpy signedIn(&form, &LoginModel::signedIn);
        form.setEmail(QStringLiteral("name-fails@example.in"));
        form.setPassword(QStringLiteral("secret-1"));
        await(form.login());
        // The sign-in counts as done even though saving the name fails, and the form reports no
        // error. The name is an extra that must not keep anyone out.
        QCOMPARE(signedIn.size(), 1);
        QCOMPARE(form.error(), QString());
        QVERIFY(app.auth->isSignedIn());
        // The broken file must come through unchanged. Replacing it with a new one would destroy
        // whatever could still be recovered from it.
        QCOMPARE(readAll(app.dir.path() + QStringLiteral("/progress.json")), QByteArray("not json"));
    }

    void signUpThenVerify()
    {
        Installation app(originOf(m_service));
        SignupModel signup(*app.auth);
        QSignalSpy created(&signup, &SignupModel::accountCreated);
        signup.setName(QStringLiteral("  Meera Iyer "));
        signup.setEmail(QStringLiteral(" meera@example.in "));
        signup.setPassword(QStringLiteral("secret 1"));
        signup.setConfirmation(QStringLiteral("secret 1"));
        await(signup.submit());
        QCOMPARE(signup.error(), QString());
        QCOMPARE(created.size(), 1);
        // The signal hands on the trimmed address, and the verification form has to use this one,
        // since the sign-up form keeps the text as typed.
        QCOMPARE(created.first().at(0).toString(), QStringLiteral("meera@example.in"));
        QVERIFY(created.first().at(1).toBool());

        VerifyCodeModel verify(*app.auth, *app.progress);
        QSignalSpy verified(&verify, &VerifyCodeModel::verified);
        verify.setEmail(QStringLiteral("meera@example.in"));
        verify.setCode(QStringLiteral("abcdef")); // six characters are sent as they are
        // "abcdef" passes the form's own rule and reaches the service, so the error below is the
        // answer to a wrong code and not the message about six digits.
        await(verify.verify());
        QCOMPARE(verify.error(), QStringLiteral("That code is not correct. Check the e-mail and try again."));
        QVERIFY(!verify.verifying());

        // The harness hands out the code that would otherwise have to be read from an e-mail. The
        // check after it protects the dereference, as there may be no code for an address.
        const auto code = m_service.latestCodeFor(QStringLiteral("meera@example.in"));
        QVERIFY(code);
        verify.setCode(QStringLiteral(" %1 ").arg(QString::fromStdString(*code)));
        await(verify.verify());
        QCOMPARE(verify.error(), QString());
        QCOMPARE(verified.size(), 1);
        // The right code also signs the user in, so no separate login follows. The name typed at
        // sign-up arrives trimmed in both the account and the progress.
        QVERIFY(app.auth->isSignedIn());
        QCOMPARE(app.auth->displayName(), QStringLiteral("Meera Iyer"));
        QCOMPARE(app.progress->displayName(), QStringLiteral("Meera Iyer"));

        // Once verified, the same address is refused with the service's words and kept as typed.
        await(signup.submit());
        QVERIFY2(signup.error().startsWith(QStringLiteral("An account with this email already exists.")),
            qPrintable(signup.error()));
        QCOMPARE(signup.email(), QStringLiteral(" meera@example.in "));
        QVERIFY(!signup.busy());
        // Still the one signal from the first submit, so a refused sign-up does not send the user
        // on to the verification form.
        QCOMPARE(created.size(), 1);
    }

    void anInvalidSignUpSendsNothing()
    {
        Installation app(originOf(m_service));
        SignupModel signup(*app.auth);
        const int before = requestsTo(m_service, "/api/auth/register");
        signup.setEmail(QStringLiteral("asha@localhost"));
        signup.setPassword(QStringLiteral("abcde"));
        signup.setConfirmation(QStringLiteral("abcdef"));
        await(signup.submit());
        // The name was not set at all, the address lacks a dot, the password has five characters
        // and the confirmation has one more. All four messages have to appear after a single
        // submit.
        QCOMPARE(signup.nameMessage(), QStringLiteral("Enter your name"));
        QCOMPARE(signup.emailMessage(), QStringLiteral("Enter a valid email"));
        QCOMPARE(signup.passwordMessage(), QStringLiteral("At least 6 characters"));
        QCOMPARE(signup.confirmationMessage(), QStringLiteral("Passwords do not match"));
        QVERIFY(!signup.busy());
        QCOMPARE(requestsTo(m_service, "/api/auth/register"), before);
    }

    void aShortCodeSendsNothing_data()
    {
        // The first row is too short as typed, the second only after trimming.
        QTest::addColumn<QString>("code");
        QTest::newRow("five digits") << "12345";
        QTest::newRow("six spaces") << "      ";
    }

    void aShortCodeSendsNothing()
    {
        QFETCH(QString, code);
        Installation app(originOf(m_service));
        VerifyCodeModel verify(*app.auth, *app.progress);
        verify.setEmail(QStringLiteral("meera@example.in"));
        verify.setCode(code);
        // The count is taken just before verify(), so requests from earlier tests do not matter.
        const int before = requestsTo(m_service, "/api/auth/verify");
        await(verify.verify());
        QCOMPARE(verify.error(), QStringLiteral("Enter the 6-digit code."));
        QVERIFY(!verify.verifying());
        QCOMPARE(requestsTo(m_service, "/api/auth/verify"), before);
    }

    void resendingTellsWhatHappened()
    {
        const QString email = QStringLiteral("resend@example.in");
        QCOMPARE(m_service
                     .post("/api/auth/register",
                         { { "email", email.toStdString() }, { "password", "secret-1" }, { "display_name", "Re Send" } })
                     .status,
            201);
        Installation app(originOf(m_service));
        VerifyCodeModel verify(*app.auth, *app.progress);
        QSignalSpy messages(&verify, &VerifyCodeModel::message);
        verify.setEmail(email);
        // Registering has already produced a code. It is kept so that the one after resend() can
        // be compared with it, because the message alone would not prove that a new code exists.
        const auto firstCode = m_service.latestCodeFor(email);
        await(verify.resend());
        QCOMPARE(
            messages.takeFirst().first().toString(), QStringLiteral("A new code has been sent to resend@example.in."));
        QVERIFY(!verify.resending());
        QVERIFY(m_service.latestCodeFor(email) != firstCode);
        // The wording above the field stays as it was.
        QCOMPARE(verify.introLine(), QStringLiteral("Enter the 6-digit code we sent to"));

        // A failure is told as its own text.
        Installation offline(QStringLiteral("http://127.0.0.1:9"));
        // Nothing is expected to listen on that local port, so the request fails at the connection
        // and no service answers.
        VerifyCodeModel stranded(*offline.auth, *offline.progress);
        QSignalSpy strandedMessages(&stranded, &VerifyCodeModel::message);
        stranded.setEmail(email);
        await(stranded.resend());
        QCOMPARE(strandedMessages.size(), 1);
        // Success and failure come through the same signal, so the text is what tells them apart.
        // The busy state must end after a failure too, or the user could not try again.
        QCOMPARE(strandedMessages.first().first().toString(), AuthApiException::connectionFailed());
        QVERIFY(!stranded.resending());
    }

    void theIntroNamesSupportWhenNoMailWentOut()
    {
        Installation app(originOf(m_service));
        VerifyCodeModel verify(*app.auth, *app.progress);
        // No request is made in this test: the flag alone has to change the line above the field.
        verify.setEmailSent(false);
        // The address comes from the same setting the app uses, so the test holds when the setting
        // changes but fails when the line stops naming it.
        QCOMPARE(verify.introLine(),
            QStringLiteral(
                "We couldn't send an email just now — code delivery is temporarily down. Contact %1 for your code, or")
                .arg(QString::fromUtf8(AppSettings::supportEmail)));
    }
};

// QtTest finds the private slots through the meta-object and runs them in the order they are
// declared, with initTestCase() first. A slot ending in _data supplies the rows for the test whose
// name it extends.
QTEST_MAIN(SignInFormsTest)
#include "tst_sign_in_forms.moc"

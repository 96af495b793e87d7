/*
 * Runs the password recovery and change forms against a locally started service, first through
 * their models and then through QML pages. initTestCase starts the service, installs one shared
 * AuthProvider and registers an account that several tests rely on. A model test builds its own
 * Client, sets the fields, awaits the call, and compares the model's state with the service's
 * request log, outbox or login answers. The two scene tests load a small QML scene and drive it by
 * object name. Accounts, log and outbox last for the whole run, so tests compare counts with a
 * value taken beforehand or register an account of their own.
 */
#include "app_settings.h"
#include "broken_outbox.h"
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/providers/app_messages.h"
#include "core/providers/auth_provider.h"
#include "data/datasources/local/preferences_store.h"
#include "data/services/auth_api_client.h"
#include "features/auth/change_password_model.h"
#include "features/auth/forgot_password_model.h"
#include "features/auth/reset_password_model.h"
#include "memory_secret_store.h"
#include "scene_search.h"
#include "service_harness.h"
#include "test_support.h"

#include <QDir>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace TestSupport;

namespace {

// The model tests and the page test both compare against this exact text, so a change of the
// service's wording has to be made here too.
const QString wrongCodeDetail = QStringLiteral("That code is not correct. Check the e-mail and try again.");

// A provider of its own over a temporary preferences file, talking to `origin`.
struct Client {
    // Declaration order matters: the store's path comes from `dir` and the provider is given
    // `store`. Members are destroyed in reverse, so the folder goes last.
    QTemporaryDir dir;
    std::shared_ptr<PreferencesStore> store = PreferencesStore::forFile(dir.path() + QStringLiteral("/prefs.json"));
    std::unique_ptr<AuthProvider> provider;

    // Each Client gets a new secret store and its own preferences file, so a login made through
    // one is kept apart from other clients and from the shared instance.
    explicit Client(const QString& origin)
        : provider(
            std::make_unique<AuthProvider>(std::make_unique<AuthApiClient>(origin, std::chrono::milliseconds(3000)),
                store, std::make_shared<MemorySecretStore>()))
    {
    }
    // QTemporaryDir deletes its folder when destroyed, so pending writes have to finish while the
    // folder still exists. This body runs before any member is destroyed.
    ~Client() { store->waitForWrites(); }
};

// `pageUnder` gives the stack a depth of 1, so a page pushed by open() sits at depth 2. The tests
// call the two functions by name through invokeMethod. The stack and the dialog carry only ids
// here, so the object names the tests search for have to come from the components themselves.
const QByteArray scene = R"(
import QtQuick
import QtQuick.Controls
import Veltrasa
Item {
    width: 1280
    height: 720
    AppPageStack {
        id: stack
        anchors.fill: parent
        initialItem: Page { objectName: "pageUnder" }
    }
    ChangePasswordDialog { id: dialog }
    function open(url, properties) { stack.push(url, properties) }
    function openDialog() { dialog.open() }
}
)";

const QString screens = QStringLiteral("qrc:/Veltrasa/features/auth/screens/");

} // namespace

// The recovery and change forms against the stand-in service: their rules, what they send, and
// how the pages move through the stack.
class PasswordRecoveryTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // One service serves the whole run. Mails, codes and log lines from earlier tests are still
    // there when a later one starts.
    ServiceHarness m_service;
    QString m_origin;
    // Owns the window and the QML engine. The items under m_root depend on that engine, so they
    // have to be deleted before this is reset.
    std::unique_ptr<QQuickView> m_view;
    QQuickItem* m_root = nullptr;

    // Requests that reached `path`, from the service's own log.
    int requestsTo(const QString& path) const
    {
        // The space after the path ends it, so a longer path that begins with the same text is not
        // counted.
        return m_service.settledLogCount(QStringLiteral("POST %1 ").arg(path));
    }

    QString codeFor(const QString& email) const
    {
        // With no code on record this gives an empty string. Callers compare the size with 6, so a
        // missing code fails there as 0 instead of being typed into a form.
        const auto code = m_service.latestCodeFor(email);
        return code ? QString::fromStdString(*code) : QString();
    }

    int loginStatus(const QString& email, const QString& password) const
    {
        // Posts straight to the service, past the client classes, so the status shows which
        // password the service really holds: 200 for the current one, 401 for a replaced one.
        return m_service
            .post("/api/auth/login", { { "email", email.toStdString() }, { "password", password.toStdString() } })
            .status;
    }

    template <typename T = QQuickItem>
    T* find(QObject* in, const QString& name)
    {
        return findInScene<T>(in, name);
    }

    QQuickItem* stack() { return find(m_root, QStringLiteral("pageStack")); }
    // Needs a shown scene, since the result of stack() is used without a null check. The item is
    // looked up again on each call because navigation changes it.
    QQuickItem* top() { return stack()->property("currentItem").value<QQuickItem*>(); }
    int depth() { return stack()->property("depth").toInt(); }

    // Sets the `text` property instead of sending key events, so the field needs no focus. A
    // failed QVERIFY2 returns from this helper alone; the test is marked as failed but the calling
    // function goes on.
    void type(QObject* in, const QString& field, const QString& text)
    {
        QObject* input = find<QObject>(in, field);
        QVERIFY2(input, qPrintable(field));
        input->setProperty("text", text);
    }

    QString fieldText(QObject* in, const QString& field)
    {
        QObject* input = find<QObject>(in, field);
        // The placeholder keeps a missing field from passing as an empty one where a test expects
        // an empty string.
        return input ? input->property("text").toString() : QStringLiteral("<no field>");
    }

    void click(QObject* in, const QString& name)
    {
        QObject* button = find<QObject>(in, name);
        QVERIFY2(button, qPrintable(name));
        // Emitting `clicked` by hand would work on a disabled button too, so the enabled state is
        // checked first. Tests therefore wait for a button to be enabled again before they press
        // it a second time.
        QVERIFY2(button->property("enabled").toBool(), qPrintable(name));
        QMetaObject::invokeMethod(button, "clicked");
    }

    void showScene()
    {
        m_view = std::make_unique<QQuickView>();
        // The engine is prepared before the component is given its text, because the scene imports
        // the application's own QML module.
        AppStartup::prepareEngine(*m_view->engine());
        QQmlComponent component(m_view->engine());
        // The text is compiled from memory; the URL only gives it a base address and a name for
        // error messages.
        component.setData(scene, QUrl(QStringLiteral("qrc:/tests/Scene.qml")));
        m_root = qobject_cast<QQuickItem*>(component.create());
        QVERIFY2(m_root, qPrintable(component.errorString()));
        // setParentItem makes the scene visible in the window but passes no ownership, which is
        // why cleanup() deletes the root itself.
        m_root->setParentItem(m_view->contentItem());
        m_view->resize(1280, 720);
        m_view->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
    }

private slots:
    void initTestCase()
    {
        // The port is read after this succeeds. A failure in initTestCase makes Qt Test skip the
        // test functions, so none of them runs without a service.
        QVERIFY2(m_service.start(), qPrintable(m_service.errorText()));
        m_origin = QStringLiteral("http://127.0.0.1:%1").arg(m_service.port());
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), m_dir.path() + QStringLiteral("/prefs.json") });
        // The instance that code reaches through AuthProvider::instance(), as the dialog test
        // does. With qApp as parent it lives until the application object is destroyed.
        AuthProvider::setInstance(new AuthProvider(std::make_unique<AuthApiClient>(m_origin),
            PreferencesStore::forFile(m_dir.path() + QStringLiteral("/prefs.json")),
            std::make_shared<MemorySecretStore>(), qApp));
        // Several tests use this account, and changePasswordFieldMessages signs in with this
        // password in each row. A test that really changes a password has to register another
        // address.
        m_service.registerAndVerify(QStringLiteral("asha.k@example.in"), QStringLiteral("first-pass-1"));
    }

    // m_dir is deleted together with the test object, so writes to the preferences file inside it
    // have to end first.
    void cleanupTestCase() { PreferencesStore::forFile(m_dir.path() + QStringLiteral("/prefs.json"))->waitForWrites(); }

    // Qt Test calls this after each test function and each data row, also when a check failed
    // halfway. Model tests leave m_root null, which delete accepts. The root goes before the view
    // because the view owns its engine.
    void cleanup()
    {
        delete m_root;
        m_root = nullptr;
        m_view.reset();
    }

    // An empty `error` marks the row that must be accepted. Three spaces give the same message as
    // an empty field, and the last row shows that spaces around a valid address do no harm.
    void forgotPasswordChecksTheAddressFirst_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("error");

        QTest::newRow("empty") << QString() << QStringLiteral("Enter a valid email.");
        QTest::newRow("only spaces") << QStringLiteral("   ") << QStringLiteral("Enter a valid email.");
        QTest::newRow("no at sign") << QStringLiteral("no-at-sign") << QStringLiteral("Enter a valid email.");
        QTest::newRow("spaces around") << QStringLiteral("  asha.k@example.in  ") << QString();
    }

    void forgotPasswordChecksTheAddressFirst()
    {
        QFETCH(QString, typed);
        QFETCH(QString, error);
        Client client(m_origin);
        ForgotPasswordModel model(*client.provider);
        QSignalSpy sent(&model, &ForgotPasswordModel::codeSent);
        // Log and outbox grow over the whole run, so both counts are taken just before the call
        // and only the difference is judged.
        const int requestsBefore = requestsTo(QStringLiteral("/api/auth/forgot-password"));
        const int mailsBefore = int(m_service.outboxFiles().size());

        model.setEmail(typed);
        await(model.send());

        QCOMPARE(model.error(), error);
        QVERIFY(!model.busy());
        if (!error.isEmpty()) {
            // A refused address must stop in the model: the service sees no request and no signal
            // moves the user on.
            QCOMPARE(requestsTo(QStringLiteral("/api/auth/forgot-password")), requestsBefore);
            QCOMPARE(sent.size(), 0);
            return;
        }
        // The next page gets the address without the spaces, and a code went out for it.
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).at(0).toString(), QStringLiteral("asha.k@example.in"));
        // The second argument tells whether the mail went out. The reset page takes it as
        // `emailSent` and picks its intro line by it.
        QCOMPARE(sent.at(0).at(1).toBool(), true);
        QCOMPARE(m_service.outboxFiles().size(), mailsBefore + 1);
        QCOMPARE(codeFor(QStringLiteral("asha.k@example.in")).size(), 6);
    }

    // The rows fix the order of the checks: code length, then password length, then the match.
    // "short and different" breaks two rules, yet only the length message is expected.
    void resetChecksOneThingAtATime_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("password");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QString>("error");
        QTest::addColumn<bool>("sent");

        const QString codeMessage = QStringLiteral("Enter the 6-digit code.");
        const QString lengthMessage = QStringLiteral("New password must be at least 6 characters.");
        QTest::newRow("five characters") << "12345"
                                         << "secret-1"
                                         << "secret-1" << codeMessage << false;
        // The code is trimmed before it is measured, so six spaces count as 0 characters, not 6.
        QTest::newRow("six spaces") << "      "
                                    << "secret-1"
                                    << "secret-1" << codeMessage << false;
        QTest::newRow("seven characters") << "1234567"
                                          << "secret-1"
                                          << "secret-1" << codeMessage << false;
        QTest::newRow("short and different") << "123456"
                                             << "abc"
                                             << "xyz" << lengthMessage << false;
        // Passwords are measured as typed: two spaces, "ab" and one space make 5 characters, one
        // short of the minimum.
        QTest::newRow("five characters and spaces") << "123456"
                                                    << "  ab "
                                                    << "  ab " << lengthMessage << false;
        QTest::newRow("different") << "123456"
                                   << "secret-1"
                                   << "secret-2" << QStringLiteral("Passwords do not match.") << false;
        // Here nothing is trimmed, so "secret-1 " with 9 characters differs from "secret-1" with
        // 8.
        QTest::newRow("confirmation trimmed") << "123456"
                                              << "secret-1 "
                                              << "secret-1" << QStringLiteral("Passwords do not match.") << false;
        // The characters of the code are the service's business; it refuses this one.
        QTest::newRow("six letters") << "abcdef"
                                     << "secret-1"
                                     << "secret-1" << wrongCodeDetail << true;
        // Eight characters as typed, six once trimmed, so the length check passes and the request
        // goes out.
        QTest::newRow("six digits between spaces") << " 123456 "
                                                   << "secret-1"
                                                   << "secret-1" << wrongCodeDetail << true;
    }

    void resetChecksOneThingAtATime()
    {
        QFETCH(QString, code);
        QFETCH(QString, password);
        QFETCH(QString, confirmation);
        QFETCH(QString, error);
        QFETCH(bool, sent);
        // No code was ever issued for this account, so every code sent is refused the same way.
        Client client(m_origin);
        ResetPasswordModel model(*client.provider);
        QSignalSpy reset(&model, &ResetPasswordModel::passwordReset);
        model.setEmail(QStringLiteral("nobody.asked@example.in"));
        model.setCode(code);
        model.setNewPassword(password);
        model.setConfirmation(confirmation);
        // Taken after the fields are set and before reset(), so the difference covers this row's
        // call alone.
        const int before = requestsTo(QStringLiteral("/api/auth/reset-password"));

        await(model.reset());

        QCOMPARE(model.error(), error);
        QVERIFY(!model.busy());
        QCOMPARE(reset.size(), 0);
        // QTRY_COMPARE keeps polling, which allows the log line to show up late. For a form
        // refused locally the count simply has to be unchanged.
        if (sent)
            QTRY_COMPARE(requestsTo(QStringLiteral("/api/auth/reset-password")), before + 1);
        else
            QCOMPARE(requestsTo(QStringLiteral("/api/auth/reset-password")), before);
    }

    // Follows the whole recovery with models only. What codeSent carries is handed to the second
    // model as `email` and `emailSent`, the two values the reset page is opened with.
    void theEmailedCodeSetsTheNewPassword()
    {
        const QString email = QStringLiteral("ravi.m@example.in");
        m_service.registerAndVerify(email, QStringLiteral("old-pass-1"));
        Client client(m_origin);
        ForgotPasswordModel forgot(*client.provider);
        QSignalSpy sent(&forgot, &ForgotPasswordModel::codeSent);
        forgot.setEmail(email);
        await(forgot.send());
        QCOMPARE(sent.size(), 1);
        const QString code = codeFor(email);
        QCOMPARE(code.size(), 6);

        ResetPasswordModel model(*client.provider);
        QSignalSpy reset(&model, &ResetPasswordModel::passwordReset);
        model.setEmail(sent.at(0).at(0).toString());
        model.setEmailSent(sent.at(0).at(1).toBool());
        QCOMPARE(model.introLine(), QStringLiteral("Enter the 6-digit code we sent to"));

        // A wrong code: the service's words, and the form stays as typed.
        const QString wrong = code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        // `wrong` can never equal the issued code: it is 000000, or 111111 in the one case where
        // the real code is 000000.
        model.setCode(wrong);
        model.setNewPassword(QStringLiteral("      "));
        model.setConfirmation(QStringLiteral("      "));
        await(model.reset());
        QCOMPARE(model.error(), wrongCodeDetail);
        QCOMPARE(reset.size(), 0);
        QCOMPARE(model.code(), wrong);
        QCOMPARE(model.newPassword(), QStringLiteral("      "));

        // The right one, with spaces around it; six spaces are a password like any other.
        model.setCode(QStringLiteral(" ") + code);
        // Both password fields still hold their text from the refused attempt, so only the code is
        // set again. Success here also shows that one wrong guess does not use up the code.
        await(model.reset());
        QCOMPARE(model.error(), QString());
        QVERIFY(!model.busy());
        QCOMPARE(reset.size(), 1);
        QCOMPARE(reset.at(0).at(0).toString(), QStringLiteral("Password reset — log in with your new password."));
        // Logging in with six spaces shows that the password was stored untrimmed. The 401 for the
        // old password shows that it was replaced, not added to.
        QCOMPARE(loginStatus(email, QStringLiteral("      ")), 200);
        QCOMPARE(loginStatus(email, QStringLiteral("old-pass-1")), 401);
    }

    // Three outcomes of the same button: mail sent, service reached but mail not written, and
    // service not reached. Each has its own notice, and the second names the support address from
    // AppSettings.
    void resendSaysWhetherTheCodeWentOut_data()
    {
        QTest::addColumn<bool>("outboxWorks");
        QTest::addColumn<bool>("serviceUp");
        QTest::addColumn<QString>("notice");

        QTest::newRow("sent") << true << true << QStringLiteral("A new code has been sent to asha.k@example.in.");
        QTest::newRow("not sent") << false << true
                                  << QStringLiteral("Couldn't send the email right now — contact %1 for help.")
                                         .arg(QString::fromUtf8(AppSettings::supportEmail));
        QTest::newRow("no service") << true << false
                                    << QStringLiteral(
                                           "Could not reach the server. Check your connection and try again.");
    }

    void resendSaysWhetherTheCodeWentOut()
    {
        QFETCH(bool, outboxWorks);
        QFETCH(bool, serviceUp);
        QFETCH(QString, notice);
        // Optional, so that the outbox is broken in just the row that asks for it. The object
        // lives until the function returns and so covers the whole call.
        std::optional<BrokenOutbox> broken;
        if (!outboxWorks)
            broken.emplace(m_service.settings().outboxDir());
        // Port 9 on loopback: nothing listens there.
        Client client(serviceUp ? m_origin : QStringLiteral("http://127.0.0.1:9"));
        ResetPasswordModel model(*client.provider);
        QSignalSpy notices(&model, &ResetPasswordModel::notice);
        model.setEmail(QStringLiteral("asha.k@example.in"));
        // Two characters would fail the form's own length check. Resending must not run that
        // check, so the error compared at the end stays empty.
        model.setCode(QStringLiteral("12"));

        await(model.resend());

        // Success and failure both arrive through the same signal, and exactly once, so a page
        // needs one handler for all three rows.
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.at(0).at(0).toString(), notice);
        QVERIFY(!model.resending());
        // The error box belongs to the form alone.
        QCOMPARE(model.error(), QString());
    }

    // A mail that fails does not stop the flow: codeSent still fires, with false as its second
    // argument, and the next page explains the situation instead of promising a code.
    void aCodeThatCouldNotBeSentSaysSo()
    {
        BrokenOutbox broken(m_service.settings().outboxDir());
        Client client(m_origin);
        ForgotPasswordModel forgot(*client.provider);
        QSignalSpy sent(&forgot, &ForgotPasswordModel::codeSent);
        forgot.setEmail(QStringLiteral("asha.k@example.in"));
        await(forgot.send());
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent.at(0).at(1).toBool(), false);

        ResetPasswordModel reset(*client.provider);
        // The intro line is chosen by this flag alone; the model has been given no address here.
        reset.setEmailSent(false);
        QCOMPARE(reset.introLine(),
            QStringLiteral(
                "We couldn't send an email just now — code delivery is temporarily down. Contact %1 for your code, or")
                .arg(QString::fromUtf8(AppSettings::supportEmail)));
    }

    void changePasswordFieldMessages_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("fresh");
        QTest::addColumn<QString>("confirmation");
        QTest::addColumn<QStringList>("messages"); // current, new, confirmation
        QTest::addColumn<QString>("error");

        // All fields are judged together, unlike the reset form, which reports one problem at a
        // time. Two empty passwords are equal, so the confirmation gets no message of its own.
        QTest::newRow("all empty") << ""
                                   << ""
                                   << "" << QStringList { "Required", "At least 6 characters", "" } << "";
        QTest::newRow("short and different")
            << "x"
            << "abc"
            << "abd" << QStringList { "", "At least 6 characters", "Passwords do not match" } << "";
        // A single space counts as a filled-in current password, and the trailing space in
        // "secret-2 " makes it differ from the confirmation. Neither value is trimmed.
        QTest::newRow("confirmation trimmed") << " "
                                              << "secret-2 "
                                              << "secret-2" << QStringList { "", "", "Passwords do not match" } << "";
        // A well-filled form reaches the service, which judges the current password.
        QTest::newRow("wrong current password")
            << "not-it"
            << "      "
            << "      " << QStringList { "", "", "" } << "Current password is incorrect.";
    }

    void changePasswordFieldMessages()
    {
        QFETCH(QString, current);
        QFETCH(QString, fresh);
        QFETCH(QString, confirmation);
        QFETCH(QStringList, messages);
        QFETCH(QString, error);
        Client client(m_origin);
        // Changing a password needs a session, and each row has a new Client, so each row signs in
        // first.
        await(client.provider->login(QStringLiteral("asha.k@example.in"), QStringLiteral("first-pass-1")));
        ChangePasswordModel model(*client.provider);
        QSignalSpy changed(&model, &ChangePasswordModel::passwordChanged);
        model.setCurrentPassword(current);
        model.setNewPassword(fresh);
        model.setConfirmation(confirmation);
        const int before = requestsTo(QStringLiteral("/api/auth/change-password"));

        await(model.change());

        // The extra parentheses are needed: the preprocessor does not treat braces as grouping, so
        // the commas of the list would otherwise split it into several macro arguments.
        QCOMPARE(
            (QStringList { model.currentPasswordMessage(), model.newPasswordMessage(), model.confirmationMessage() }),
            messages);
        QCOMPARE(model.error(), error);
        QCOMPARE(changed.size(), 0);
        QVERIFY(!model.busy());
        // An empty `error` means the form was refused locally, so no request may have gone out.
        // The row with an error text did reach the service and is left out of this check.
        if (error.isEmpty())
            QCOMPARE(requestsTo(QStringLiteral("/api/auth/change-password")), before);
        // No row may change the password. The next row signs in with it as well.
        QCOMPARE(loginStatus(QStringLiteral("asha.k@example.in"), QStringLiteral("first-pass-1")), 200);
    }

    void changePasswordSendsBothAsTyped()
    {
        const QString email = QStringLiteral("meera.s@example.in");
        // The leading space here and the trailing one in the new password are deliberate: trimming
        // either on the way would make a login or the change fail.
        m_service.registerAndVerify(email, QStringLiteral(" old-pass-1"));
        Client client(m_origin);
        await(client.provider->login(email, QStringLiteral(" old-pass-1")));
        ChangePasswordModel model(*client.provider);
        QSignalSpy changed(&model, &ChangePasswordModel::passwordChanged);

        // A refused attempt first: the next one starts clean.
        model.setCurrentPassword(QStringLiteral(" old-pass-1"));
        model.setNewPassword(QStringLiteral("new"));
        await(model.change());
        QCOMPARE(model.newPasswordMessage(), QStringLiteral("At least 6 characters"));

        // The current password is not set again; the model has to keep it after a refused attempt.
        model.setNewPassword(QStringLiteral("new pass 2 "));
        model.setConfirmation(QStringLiteral("new pass 2 "));
        await(model.change());
        QCOMPARE(model.newPasswordMessage(), QString());
        QCOMPARE(model.confirmationMessage(), QString());
        QCOMPARE(model.error(), QString());
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.at(0).at(0).toString(), QStringLiteral("Password updated."));
        QCOMPARE(loginStatus(email, QStringLiteral("new pass 2 ")), 200);
        // The same text without its last space is refused, which shows that the space was sent and
        // stored.
        QCOMPARE(loginStatus(email, QStringLiteral("new pass 2")), 401);
        // The session goes on.
        QVERIFY(client.provider->isSignedIn());
    }

    void thePagesMoveThroughTheStack()
    {
        const QString email = QStringLiteral("kiran.p@example.in");
        m_service.registerAndVerify(email, QStringLiteral("old-pass-1"));
        // AppMessages is shared by the whole process, but a spy counts from its creation, so the
        // indexes below start at 0 for this test.
        QSignalSpy messages(AppMessages::instance(), &AppMessages::shown);
        showScene();
        // A failed check inside showScene() returns from that helper only, so the root is tested
        // again before it is used.
        QVERIFY(m_root);

        // Untyped parameters of a QML function are passed as QVariant, so both arguments are
        // wrapped that way, even the empty property map.
        QMetaObject::invokeMethod(m_root, "open", Q_ARG(QVariant, screens + QStringLiteral("ForgotPasswordScreen.qml")),
            Q_ARG(QVariant, QVariantMap()));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("forgotPasswordScreen"));
        QCOMPARE(depth(), 2);
        QQuickItem* forgot = top();
        click(forgot, QStringLiteral("sendResetCodeButton"));
        // The empty address is refused before anything is sent, so the message is there as soon as
        // the click returns and no waiting compare is needed.
        QCOMPARE(find(forgot, QStringLiteral("formErrorText"))->property("text").toString(),
            QStringLiteral("Enter a valid email."));
        type(forgot, QStringLiteral("forgotEmailField"), QStringLiteral(" ") + email);
        click(forgot, QStringLiteral("sendResetCodeButton"));

        // The reset page takes the form's place.
        QTRY_COMPARE(top()->objectName(), QStringLiteral("resetPasswordScreen"));
        // Still 2: the form was replaced, not covered. Pushing the reset page on top would give 3,
        // and going back would land on the form again.
        QCOMPARE(depth(), 2);
        QQuickItem* reset = top();
        // The address was typed with a leading space and appears here without it, so the trimmed
        // form is what travels to this page.
        QCOMPARE(find(reset, QStringLiteral("codeEmail"))->property("text").toString(), email);
        QCOMPARE(find(reset, QStringLiteral("codeIntroLine"))->property("text").toString(),
            QStringLiteral("Enter the 6-digit code we sent to"));
        const QString code = codeFor(email);
        QCOMPARE(code.size(), 6);

        // A wrong code: the service's words in the box, every field as typed.
        const QString wrong = code == QStringLiteral("000000") ? QStringLiteral("111111") : QStringLiteral("000000");
        type(reset, QStringLiteral("resetCodeField"), wrong);
        type(reset, QStringLiteral("resetPasswordField"), QStringLiteral("brand-new-1"));
        type(reset, QStringLiteral("resetConfirmField"), QStringLiteral("brand-new-1"));
        click(reset, QStringLiteral("resetPasswordButton"));
        QTRY_COMPARE(find(reset, QStringLiteral("formErrorText"))->property("text").toString(), wrongCodeDetail);
        // The error text can appear before the request has fully ended. Waiting for the button
        // makes sure that the attempt is over before the fields are read and changed.
        QTRY_VERIFY(find<QObject>(reset, QStringLiteral("resetPasswordButton"))->property("enabled").toBool());
        QCOMPARE(fieldText(reset, QStringLiteral("resetCodeField")), wrong);
        QCOMPARE(fieldText(reset, QStringLiteral("resetPasswordField")), QStringLiteral("brand-new-1"));
        QCOMPARE(fieldText(reset, QStringLiteral("resetConfirmField")), QStringLiteral("brand-new-1"));
        // The field takes no seventh character.
        type(reset, QStringLiteral("resetCodeField"), code + QStringLiteral("9"));
        QCOMPARE(fieldText(reset, QStringLiteral("resetCodeField")), code);

        // A new code, announced over the page; the box keeps its text.
        click(reset, QStringLiteral("resendCodeButton"));
        QTRY_COMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("A new code has been sent to %1.").arg(email));
        // The resend button comes back once its own request is done. The text compared next is
        // still the old one from the wrong code, which a resend leaves alone.
        QTRY_VERIFY(find<QObject>(reset, QStringLiteral("resendCodeButton"))->property("enabled").toBool());
        QCOMPARE(find(reset, QStringLiteral("formErrorText"))->property("text").toString(), wrongCodeDetail);

        // Back leads to the page under the forgotten form.
        click(reset, QStringLiteral("topBarBackButton"));
        QTRY_COMPARE(depth(), 1);
        QCOMPARE(top()->objectName(), QStringLiteral("pageUnder"));

        // Success leaves exactly the sign-in page and says why.
        const QVariantMap arguments { { "email", email }, { "emailSent", true } };
        // Opens the reset page directly with the two values the first form would pass, since going
        // back has removed the earlier one.
        QMetaObject::invokeMethod(m_root, "open", Q_ARG(QVariant, screens + QStringLiteral("ResetPasswordScreen.qml")),
            Q_ARG(QVariant, arguments));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("resetPasswordScreen"));
        // The page shown before was taken off the stack, so the old pointer must not be used any
        // more.
        reset = top();
        // The code is read again because the resend issued a new one, and the value kept in `code`
        // may no longer be the latest.
        type(reset, QStringLiteral("resetCodeField"), codeFor(email));
        type(reset, QStringLiteral("resetPasswordField"), QStringLiteral("brand-new-1"));
        type(reset, QStringLiteral("resetConfirmField"), QStringLiteral("brand-new-1"));
        click(reset, QStringLiteral("resetPasswordButton"));
        // The count is 2 because the first message was the one about the new code, so the success
        // text is at index 1.
        QTRY_COMPARE(messages.size(), 2);
        QCOMPARE(messages.at(1).at(0).toString(), QStringLiteral("Password reset — log in with your new password."));
        // Depth 1 with the login page on top means that the reset page and `pageUnder` are both
        // gone, and Back cannot return to a finished form.
        QTRY_COMPARE(depth(), 1);
        QCOMPARE(top()->objectName(), QStringLiteral("loginScreen"));
        QCOMPARE(loginStatus(email, QStringLiteral("brand-new-1")), 200);
    }

    void theDialogChecksOnSaveAndClosesOnSuccess()
    {
        const QString email = QStringLiteral("dev.r@example.in");
        m_service.registerAndVerify(email, QStringLiteral("old-pass-1"));
        // The dialog is given no provider by the test, so the session has to be opened on the
        // shared instance instead of a Client.
        await(AuthProvider::instance()->login(email, QStringLiteral("old-pass-1")));
        QSignalSpy messages(AppMessages::instance(), &AppMessages::shown);
        showScene();
        QVERIFY(m_root);
        QObject* dialog = find<QObject>(m_root, QStringLiteral("changePasswordDialog"));
        QVERIFY(dialog);
        QMetaObject::invokeMethod(m_root, "openDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        // Relies on a naming rule: the message under a field has the field's object name followed
        // by "Message", for example currentPasswordFieldMessage.
        const auto message = [&](const QString& field) {
            return find<QObject>(dialog, field + QStringLiteral("Message"))->property("text").toString();
        };
        QCOMPARE(message(QStringLiteral("currentPasswordField")), QString());

        click(dialog, QStringLiteral("changePasswordSave"));
        QCOMPARE(message(QStringLiteral("currentPasswordField")), QStringLiteral("Required"));
        QCOMPARE(message(QStringLiteral("newPasswordField")), QStringLiteral("At least 6 characters"));
        // A refused save must leave the dialog open with its messages showing.
        QVERIFY(dialog->property("visible").toBool());
        // Typing takes a field's own message away without checking the new text; "Save" checks.
        type(dialog, QStringLiteral("newPasswordField"), QStringLiteral("short"));
        QCOMPARE(message(QStringLiteral("newPasswordField")), QString());
        QCOMPARE(message(QStringLiteral("currentPasswordField")), QStringLiteral("Required"));
        type(dialog, QStringLiteral("currentPasswordField"), QStringLiteral("not-it"));
        type(dialog, QStringLiteral("newPasswordField"), QStringLiteral("new-pass-9"));
        type(dialog, QStringLiteral("confirmPasswordField"), QStringLiteral("new-pass-9"));
        QCOMPARE(message(QStringLiteral("currentPasswordField")), QString());

        click(dialog, QStringLiteral("changePasswordSave"));
        // The service's refusal appears in the dialog's own error text, apart from the field
        // messages, which stay empty.
        QTRY_COMPARE(find<QObject>(dialog, QStringLiteral("changePasswordError"))->property("text").toString(),
            QStringLiteral("Current password is incorrect."));
        QCOMPARE(message(QStringLiteral("currentPasswordField")), QString());
        QVERIFY(dialog->property("visible").toBool());
        QTRY_VERIFY(find<QObject>(dialog, QStringLiteral("changePasswordSave"))->property("enabled").toBool());
        QCOMPARE(fieldText(dialog, QStringLiteral("newPasswordField")), QStringLiteral("new-pass-9"));

        // Only the current password is typed again. The new one and its confirmation have to
        // survive the refusal, or this save would fail the local checks.
        type(dialog, QStringLiteral("currentPasswordField"), QStringLiteral("old-pass-1"));
        click(dialog, QStringLiteral("changePasswordSave"));
        // Closing may take a moment, hence the wait. The message must already be out by the time
        // the dialog has gone, so it is compared without one.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QCOMPARE(messages.size(), 1);
        QCOMPARE(messages.at(0).at(0).toString(), QStringLiteral("Password updated."));
        QCOMPARE(loginStatus(email, QStringLiteral("new-pass-9")), 200);

        // The next opening starts empty.
        QMetaObject::invokeMethod(m_root, "openDialog");
        // Waits for the opening to finish, so that the fields are read after whatever clears them
        // has run.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(fieldText(dialog, QStringLiteral("currentPasswordField")), QString());
        QCOMPARE(fieldText(dialog, QStringLiteral("newPasswordField")), QString());
        QCOMPARE(find<QObject>(dialog, QStringLiteral("changePasswordError"))->property("text").toString(), QString());
        // The shared instance outlives this test, so the session is ended here and a later test
        // does not start signed in as this user.
        await(AuthProvider::instance()->logout());
    }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included below it,
// where the full class definition is known.
QTEST_MAIN(PasswordRecoveryTest)
#include "tst_password_recovery.moc"

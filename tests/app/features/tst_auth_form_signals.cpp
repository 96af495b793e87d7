/*
 * Runs the six account forms against a local test service and checks which Qt signals they emit,
 * by property name where one check covers several forms and through typed classes for whole
 * actions. A data-driven test builds a fresh Installation, lets makeForm pick the model, attaches
 * spies to its notify signals and compares the names that fired with the expected list. The
 * service is started once in initTestCase and its accounts stay for the whole run, so the tests
 * that register someone use different email addresses. Each Installation has its own temporary
 * folder, so stored progress and sessions do not carry over between rows.
 */
#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "data/services/auth_api_client.h"
#include "features/auth/change_password_model.h"
#include "features/auth/forgot_password_model.h"
#include "features/auth/login_model.h"
#include "features/auth/reset_password_model.h"
#include "features/auth/signup_model.h"
#include "features/auth/verify_code_model.h"
#include "memory_secret_store.h"
#include "service_harness.h"
#include "test_support.h"

#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <map>
#include <optional>

using namespace TestSupport;

namespace {

// An account holder and a learner's progress over a temporary folder, talking to `origin`.
struct Installation {
    QTemporaryDir dir;
    // Members are initialised in declaration order, so dir must stand above this store, whose path
    // is read from it, and the repository and progress provider must follow what they are built
    // on. Destruction runs in reverse, which removes the folder last.
    std::shared_ptr<PreferencesStore> progressStore
        = PreferencesStore::forFile(dir.path() + QStringLiteral("/progress.json"));
    LocalUserProgressRepository repository { progressStore };
    UserProgressProvider progress { repository };
    AuthProvider auth;

    // The session file lies in the same temporary folder as the progress file, so auth too must be
    // declared after dir.
    explicit Installation(const QString& origin)
        : auth(std::make_unique<AuthApiClient>(origin),
            PreferencesStore::forFile(dir.path() + QStringLiteral("/session.json")),
            std::make_shared<MemorySecretStore>())
    {
    }
    // Pending writes are waited for here, before any member is destroyed, because the folder they
    // go to is removed with dir a moment later.
    ~Installation() { progressStore->waitForWrites(); }
};

// The form keeps working with the providers inside app, so app has to outlive the returned object.
// Callers get this by declaring the Installation before the form.
std::unique_ptr<QObject> makeForm(const QString& form, Installation& app)
{
    if (form == QLatin1String("login"))
        return std::make_unique<LoginModel>(app.auth, app.progress);
    if (form == QLatin1String("signup"))
        return std::make_unique<SignupModel>(app.auth);
    if (form == QLatin1String("verify"))
        return std::make_unique<VerifyCodeModel>(app.auth, app.progress);
    if (form == QLatin1String("forgot"))
        return std::make_unique<ForgotPasswordModel>(app.auth);
    if (form == QLatin1String("reset"))
        return std::make_unique<ResetPasswordModel>(app.auth);
    // Any name not matched above ends here, not just "change". A misspelt form name in a data row
    // therefore gives a change-password form, and shows up when a property or action of the
    // intended form is not found.
    return std::make_unique<ChangePasswordModel>(app.auth);
}

// One spy on every notify signal of `object`, by the signal's name.
std::map<QByteArray, std::unique_ptr<QSignalSpy>> spyOnNotifiers(QObject* object)
{
    std::map<QByteArray, std::unique_ptr<QSignalSpy>> spies;
    const QMetaObject* meta = object->metaObject();
    // Starting at propertyOffset skips properties inherited from base classes, such as QObject's
    // objectName, and looks at those the form's own class declares.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaMethod notify = meta->property(i).notifySignal();
        // Several properties may share one notify signal, and the signal then gets a single spy,
        // so one emission is counted once. The "2" in front of the signature is the prefix Qt's
        // SIGNAL macro adds, which the string form of QSignalSpy expects.
        if (notify.isValid() && !spies.count(notify.name()))
            spies[notify.name()]
                = std::make_unique<QSignalSpy>(object, (QByteArray("2") + notify.methodSignature()).constData());
    }
    return spies;
}

// Lists a signal's name once per emission, so a signal that fired twice appears twice. The order
// is the map's alphabetical one and not the order in time, so an expected list with several names
// has to be sorted before comparing.
QStringList firedSignals(const std::map<QByteArray, std::unique_ptr<QSignalSpy>>& spies)
{
    QStringList fired;
    for (const auto& [name, spy] : spies) {
        for (int i = 0; i < spy->size(); ++i)
            fired << QString::fromLatin1(name);
    }
    return fired;
}

} // namespace

// What the account forms announce: a change to one field reaches only the bindings that read
// it, and an action's busy flag and failure each arrive by their own signal.
class AuthFormSignalsTest : public QObject {
    Q_OBJECT

    ServiceHarness m_service;

    // The port is read on each call, so this is meant for use after initTestCase has started the
    // service.
    QString origin() const { return QStringLiteral("http://127.0.0.1:%1").arg(m_service.port()); }

private slots:
    // When this check fails, Qt Test runs none of the test functions, so they can rely on a
    // running service.
    void initTestCase() { QVERIFY2(m_service.start(), qPrintable(m_service.errorText())); }

    void aFieldNotifiesOnlyItself_data()
    {
        // Column types must match the streamed values exactly. Qt Test stores a bare string
        // literal as QString, which is why property names are wrapped in QByteArray and form and
        // signal names are not.
        QTest::addColumn<QString>("form");
        QTest::addColumn<QByteArray>("property");
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("notify");
        // The value in a row must differ from what a new form holds, or the setter has nothing to
        // announce. The rows for obscured and emailSent write false and so depend on those flags
        // starting as true.
        QTest::newRow("login email") << "login" << QByteArray("email") << QVariant("a@b.in") << "emailChanged";
        QTest::newRow("login password") << "login" << QByteArray("password") << QVariant("pw") << "passwordChanged";
        QTest::newRow("login obscured") << "login" << QByteArray("obscured") << QVariant(false) << "obscuredChanged";
        QTest::newRow("signup name") << "signup" << QByteArray("name") << QVariant("Asha") << "nameChanged";
        QTest::newRow("signup email") << "signup" << QByteArray("email") << QVariant("a@b.in") << "emailChanged";
        QTest::newRow("signup password") << "signup" << QByteArray("password") << QVariant("pw") << "passwordChanged";
        QTest::newRow("signup confirmation")
            << "signup" << QByteArray("confirmation") << QVariant("pw") << "confirmationChanged";
        QTest::newRow("signup obscured") << "signup" << QByteArray("obscured") << QVariant(false) << "obscuredChanged";
        QTest::newRow("verify email") << "verify" << QByteArray("email") << QVariant("a@b.in") << "emailChanged";
        QTest::newRow("verify code") << "verify" << QByteArray("code") << QVariant("123") << "codeChanged";
        QTest::newRow("verify email sent")
            << "verify" << QByteArray("emailSent") << QVariant(false) << "emailSentChanged";
        QTest::newRow("forgot email") << "forgot" << QByteArray("email") << QVariant("a@b.in") << "emailChanged";
        QTest::newRow("reset email") << "reset" << QByteArray("email") << QVariant("a@b.in") << "emailChanged";
        QTest::newRow("reset email sent") << "reset" << QByteArray("emailSent") << QVariant(false) << "emailSentChanged";
        QTest::newRow("reset code") << "reset" << QByteArray("code") << QVariant("123") << "codeChanged";
        QTest::newRow("reset new password")
            << "reset" << QByteArray("newPassword") << QVariant("pw") << "newPasswordChanged";
        QTest::newRow("reset confirmation")
            << "reset" << QByteArray("confirmation") << QVariant("pw") << "confirmationChanged";
        QTest::newRow("change current") << "change" << QByteArray("currentPassword") << QVariant("pw")
                                        << "currentPasswordChanged";
        QTest::newRow("change new") << "change" << QByteArray("newPassword") << QVariant("pw") << "newPasswordChanged";
        QTest::newRow("change confirmation")
            << "change" << QByteArray("confirmation") << QVariant("pw") << "confirmationChanged";
    }

    void aFieldNotifiesOnlyItself()
    {
        QFETCH(QString, form);
        QFETCH(QByteArray, property);
        QFETCH(QVariant, value);
        QFETCH(QString, notify);
        Installation app(origin());
        const std::unique_ptr<QObject> model = makeForm(form, app);
        const auto spies = spyOnNotifiers(model.get());
        // setProperty returns false for a name the class does not declare, so a typing error in a
        // row fails here instead of quietly creating a dynamic property.
        QVERIFY(model->setProperty(property, value));
        QCOMPARE(model->property(property), value);
        // The whole list is compared, so a second signal from the form's own properties fails the
        // row just as a missing one does.
        QCOMPARE(firedSignals(spies), QStringList { notify });
        // The same value again is no change.
        QVERIFY(model->setProperty(property, value));
        // The spies still hold the first emission, so an unchanged list of one name means that the
        // second write added nothing.
        QCOMPARE(firedSignals(spies), QStringList { notify });
    }

    // A message about what was typed goes, with its own signal, once an input it is about is
    // edited; the others still describe inputs that did not change. The action first runs over
    // `typed`, to which each listed message objects; the new text is not judged until the next try.
    void editingAFieldRetiresItsMessage_data()
    {
        QTest::addColumn<QString>("form");
        QTest::addColumn<QVariantMap>("typed");
        QTest::addColumn<QByteArray>("edited");
        QTest::addColumn<QByteArray>("retired"); // empty when the edit retires nothing
        QTest::addColumn<QByteArrayList>("kept");
        // With nothing typed, the action runs over the form as it was created, and both login
        // fields are expected to get a message.
        const QVariantMap nothing;
        QTest::newRow("login email") << "login" << nothing << QByteArray("email") << QByteArray("emailMessage")
                                     << QByteArrayList { "passwordMessage" };
        QTest::newRow("login password") << "login" << nothing << QByteArray("password") << QByteArray("passwordMessage")
                                        << QByteArrayList { "emailMessage" };

        // Only the confirmation is filled in, and "x" differs from the password left empty, so
        // every field of the form has something to object to in a single run. The same map serves
        // the sign-up and the change-password rows.
        const QVariantMap mismatched { { "confirmation", "x" } };
        const QByteArrayList signup { "nameMessage", "emailMessage", "passwordMessage", "confirmationMessage" };
        for (const QByteArray& field :
            { QByteArray("name"), QByteArray("email"), QByteArray("password"), QByteArray("confirmation") }) {
            // Each row retires the message of its own field and keeps the rest. Editing
            // "password", for example, retires passwordMessage, while nameMessage, emailMessage
            // and confirmationMessage must stay.
            QByteArrayList others = signup;
            others.removeOne(field + "Message");
            QTest::addRow("signup %s", field.constData())
                << "signup" << mismatched << field << QByteArray(field + "Message") << others;
        }
        const QByteArrayList change { "currentPasswordMessage", "newPasswordMessage", "confirmationMessage" };
        for (const QByteArray& field :
            { QByteArray("currentPassword"), QByteArray("newPassword"), QByteArray("confirmation") }) {
            QByteArrayList others = change;
            others.removeOne(field + "Message");
            QTest::addRow("change %s", field.constData())
                << "change" << mismatched << field << QByteArray(field + "Message") << others;
        }

        // The verify and forgot forms are checked through one property, "error", in place of a
        // message per field, so there is nothing to list as kept.
        QTest::newRow("verify code") << "verify" << QVariantMap { { "code", "123" } } << QByteArray("code")
                                     << QByteArray("error") << QByteArrayList {};
        QTest::newRow("forgot email") << "forgot" << QVariantMap { { "email", "nope" } } << QByteArray("email")
                                      << QByteArray("error") << QByteArrayList {};

        // The reset form has one box; its message is about the input that failed its check.
        const QVariantMap shortCode { { "code", "1" } };
        // The code has six digits so that the run gets past the code check and stops at the
        // password "abc". The confirmation is still empty and differs too, yet the message is
        // about the length, so editing the confirmation must not retire it.
        const QVariantMap shortPassword { { "code", "123456" }, { "newPassword", "abc" } };
        // Code and password pass their checks here, and the confirmation differs in its last
        // letter alone, which leaves the mismatch as the objection.
        const QVariantMap otherConfirmation { { "code", "123456" }, { "newPassword", "abcdef" },
            { "confirmation", "abcdeg" } };
        QTest::newRow("reset code, code edited")
            << "reset" << shortCode << QByteArray("code") << QByteArray("error") << QByteArrayList {};
        QTest::newRow("reset code, password edited")
            << "reset" << shortCode << QByteArray("newPassword") << QByteArray() << QByteArrayList { "error" };
        QTest::newRow("reset length, password edited")
            << "reset" << shortPassword << QByteArray("newPassword") << QByteArray("error") << QByteArrayList {};
        QTest::newRow("reset length, confirmation edited")
            << "reset" << shortPassword << QByteArray("confirmation") << QByteArray() << QByteArrayList { "error" };
        QTest::newRow("reset mismatch, confirmation edited")
            << "reset" << otherConfirmation << QByteArray("confirmation") << QByteArray("error") << QByteArrayList {};
        // A mismatch concerns two inputs, so editing either the password or the confirmation
        // retires it. The code has no part in it, and the next row expects the message to stay.
        QTest::newRow("reset mismatch, password edited")
            << "reset" << otherConfirmation << QByteArray("newPassword") << QByteArray("error") << QByteArrayList {};
        QTest::newRow("reset mismatch, code edited")
            << "reset" << otherConfirmation << QByteArray("code") << QByteArray() << QByteArrayList { "error" };
    }

    void editingAFieldRetiresItsMessage()
    {
        QFETCH(QString, form);
        QFETCH(QVariantMap, typed);
        QFETCH(QByteArray, edited);
        QFETCH(QByteArray, retired);
        QFETCH(QByteArrayList, kept);
        // Actions are started by method name, as the form is held as a plain QObject. invokeMethod
        // returns false if the form has no such method, and within one thread the call is direct,
        // so the messages can be read right after it.
        const QHash<QString, const char*> actions { { "login", "runLogin" }, { "signup", "runSubmit" },
            { "verify", "runVerify" }, { "forgot", "runSend" }, { "reset", "runReset" }, { "change", "runChange" } };
        Installation app(origin());
        const std::unique_ptr<QObject> model = makeForm(form, app);
        for (auto it = typed.cbegin(); it != typed.cend(); ++it)
            QVERIFY(model->setProperty(it.key().toUtf8().constData(), it.value()));
        // A check that fails ends the action before any request.
        QVERIFY(QMetaObject::invokeMethod(model.get(), actions.value(form)));
        // Every message involved must be visible before the edit. Without this, a message that
        // never appeared would pass as retired.
        const QByteArrayList shown = retired.isEmpty() ? kept : kept + QByteArrayList { retired };
        for (const QByteArray& message : shown)
            QVERIFY2(!model->property(message).toString().isEmpty(), message.constData());
        // The spies are attached only now, so signals from typing and from the failed action are
        // not counted.
        const auto spies = spyOnNotifiers(model.get());

        // Adding a letter to the present text makes sure that the value changes: an empty field
        // becomes "z", and the code "123" becomes "123z".
        QVERIFY(model->setProperty(edited, model->property(edited).toString() + QStringLiteral("z")));
        for (const QByteArray& message : kept)
            QVERIFY2(!model->property(message).toString().isEmpty(), message.constData());
        // Signal names are formed as the property name plus "Changed", so a property added to the
        // table has to follow that pattern.
        QStringList expected { QString::fromLatin1(edited + "Changed") };
        if (!retired.isEmpty()) {
            QCOMPARE(model->property(retired).toString(), QString());
            expected << QString::fromLatin1(retired + "Changed");
        }
        // Brings the list into the order firedSignals uses. For a retired reset error after a
        // password edit, "newPasswordChanged", "errorChanged" becomes "errorChanged",
        // "newPasswordChanged".
        expected.sort();
        QCOMPARE(firedSignals(spies), expected);
    }

    // The intro line follows whether the code went out, so it is announced with that flag.
    void theIntroLineFollowsTheDelivery_data()
    {
        QTest::addColumn<QString>("form");
        QTest::newRow("verification") << "verify";
        QTest::newRow("reset") << "reset";
    }

    void theIntroLineFollowsTheDelivery()
    {
        QFETCH(QString, form);
        Installation app(origin());
        const std::unique_ptr<QObject> model = makeForm(form, app);
        const QMetaObject* meta = model->metaObject();
        // The signal is looked up from the property, so the test does not depend on its name. If
        // introLine did not exist, the index would be -1, the property invalid, and the next check
        // would fail.
        const QMetaProperty intro = meta->property(meta->indexOfProperty("introLine"));
        QVERIFY(intro.hasNotifySignal());
        QSignalSpy introChanged(model.get(), (QByteArray("2") + intro.notifySignal().methodSignature()).constData());
        // Read while emailSent still has its initial value, to have the wording to compare with
        // after the flag is cleared.
        const QString sentLine = model->property("introLine").toString();
        model->setProperty("emailSent", false);
        QCOMPARE(introChanged.size(), 1);
        QVERIFY(model->property("introLine").toString() != sentLine);
    }

    // A failed sign-in raises and lowers the busy flag and shows the failure, each by its own
    // signal; the field messages, which did not change, stay quiet.
    void aFailedActionAnnouncesBusyAndError()
    {
        // The account must exist and be verified, so that the wrong password is the reason the
        // first sign-in fails and the right one can succeed later.
        QVERIFY(!m_service.registerAndVerify("busy@example.in", "right-pass", "Busy").isEmpty());
        Installation app(origin());
        LoginModel form(app.auth, app.progress);
        form.setEmail(QStringLiteral("busy@example.in"));
        form.setPassword(QStringLiteral("wrong-pass"));
        QList<bool> busyStates;
        // The flag is read inside the handler, which also checks that the new value is already in
        // place when the signal is emitted.
        connect(&form, &LoginModel::busyChanged, this, [&] { busyStates << form.busy(); });
        QSignalSpy errorChanged(&form, &LoginModel::errorChanged);
        QSignalSpy emailMessageChanged(&form, &LoginModel::emailMessageChanged);
        await(form.login());
        QCOMPARE(busyStates, (QList<bool> { true, false }));
        // One emission means that the start of this try announced no clearing, as the error was
        // still empty, and only the failure itself did.
        QCOMPARE(errorChanged.size(), 1);
        QCOMPARE(form.error(), QStringLiteral("Incorrect email or password."));
        QCOMPARE(emailMessageChanged.size(), 0);

        // The next try clears the old failure as it starts.
        form.setPassword(QStringLiteral("right-pass"));
        QStringList errorsSeen;
        // Connected after the password edit. The single empty entry expected below must then come
        // from the login, which shows that editing the password left the old failure standing.
        connect(&form, &LoginModel::errorChanged, this, [&] { errorsSeen << form.error(); });
        await(form.login());
        QCOMPARE(errorsSeen, QStringList { QString() });
    }

    // The page navigates on the success signal: by then the form is no longer busy.
    void successIsAnnouncedWithTheFlagDown()
    {
        const QString email = QStringLiteral("flag-down@example.in");
        QVERIFY(!m_service.registerAndVerify(email, "old-pass-1", "Flag").isEmpty());
        Installation app(origin());

        LoginModel login(app.auth, app.progress);
        // An optional keeps three outcomes apart: no value if the signal never came, true if it
        // came while busy, and false for the expected case. A plain bool would hide a missing
        // signal.
        std::optional<bool> busyAtSignIn;
        connect(&login, &LoginModel::signedIn, this, [&] { busyAtSignIn = login.busy(); });
        login.setEmail(email);
        login.setPassword(QStringLiteral("old-pass-1"));
        await(login.login());
        QCOMPARE(busyAtSignIn, std::optional<bool>(false));

        // Uses the same auth as the login above, so the change is made for the signed-in account,
        // and its current password is the one just used.
        ChangePasswordModel change(app.auth);
        std::optional<bool> busyAtChange;
        connect(&change, &ChangePasswordModel::passwordChanged, this, [&] { busyAtChange = change.busy(); });
        change.setCurrentPassword(QStringLiteral("old-pass-1"));
        change.setNewPassword(QStringLiteral("new-pass-1"));
        change.setConfirmation(QStringLiteral("new-pass-1"));
        await(change.change());
        QCOMPARE(busyAtChange, std::optional<bool>(false));

        ForgotPasswordModel forgot(app.auth);
        std::optional<bool> busyAtCodeSent;
        connect(&forgot, &ForgotPasswordModel::codeSent, this, [&] { busyAtCodeSent = forgot.busy(); });
        forgot.setEmail(email);
        await(forgot.send());
        QCOMPARE(busyAtCodeSent, std::optional<bool>(false));
    }

    // A form closed during the wait is left alone when the answer comes: its flag is not
    // lowered on freed memory (the sanitizer build sees any touch).
    void aFormGoneDuringTheWaitIsLeftAlone()
    {
        Installation app(origin());
        const QString path = QStringLiteral(" /api/auth/forgot-password ");
        // The service's log covers the whole run, and another test also requests a reset code, so
        // the check at the end compares with this starting count and not with zero.
        const int before = m_service.settledLogCount(path);
        auto forgot = std::make_unique<ForgotPasswordModel>(app.auth);
        forgot->setEmail(QStringLiteral("gone@example.in"));
        // A QCoro task starts running at the call and returns at its first suspension, so the busy
        // flag is already up on the next line. The task is kept so that it can be awaited after
        // the form is gone.
        QCoro::Task<void> sending = forgot->send();
        QVERIFY(forgot->busy());
        // Destroys the form while the request is under way. The auth provider in app stays alive,
        // so the coroutine can still finish.
        forgot.reset();
        // A QCoro task can be moved but not copied, so it is handed over to await.
        await(std::move(sending));
        // The request did go out and was answered after the form had gone.
        QCOMPARE(m_service.settledLogCount(path), before + 1);
    }
};

QTEST_MAIN(AuthFormSignalsTest)
#include "tst_auth_form_signals.moc"

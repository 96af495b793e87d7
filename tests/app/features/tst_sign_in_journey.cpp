#include "app_against_service.h"
#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "root_scene.h"
#include "service_harness.h"
#include "test_support.h"

#include <QQuickItem>
#include <QTemporaryDir>

using namespace TestSupport;

// A newcomer's whole way in, through the real pages of the real root, against the stand-in
// service on a loopback port: splash, sign-up, verification with the e-mailed code, the shell,
// sign-out and sign-in again.
class SignInJourneyTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    ServiceHarness m_service;
    RootScene m_scene;

    QQuickItem* find(const QString& name) const { return m_scene.find(name); }
    QString topName() const { return m_scene.topName(); }
    int depth() const { return m_scene.depth(); }
    QString textOf(const QString& name) const { return m_scene.textOf(name); }
    void click(const QString& name) { m_scene.click(name); }
    void type(const QString& input, const QString& text) { m_scene.type(input, text); }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorText()));
        prepareAppAgainstService(m_dir.path(), m_service.port());

        QVERIFY(m_scene.show());
    }

    void theSplashGivesWayToSignIn()
    {
        QCOMPARE(topName(), QStringLiteral("splashScreen"));
        QTest::qWait(1500);
        QCOMPARE(topName(), QStringLiteral("splashScreen")); // never before its minimum
        QTRY_COMPARE_WITH_TIMEOUT(topName(), QStringLiteral("loginScreen"), 5000);
        QCOMPARE(depth(), 1); // nothing to go back to
        QTRY_VERIFY(!findInScene<QQuickItem>(m_scene.view()->rootObject(), QStringLiteral("splashScreen")));
    }

    void signUpAsksForEveryFieldThenGoesToVerification()
    {
        click("createAccountLink");
        QTRY_COMPARE(topName(), QStringLiteral("signupScreen"));
        QCOMPARE(depth(), 2);

        click("createAccountButton");
        QTRY_COMPARE(textOf("signupNameMessage"), QStringLiteral("Enter your name"));
        QCOMPARE(textOf("signupEmailMessage"), QStringLiteral("Enter your email"));
        QCOMPARE(textOf("signupPasswordMessage"), QStringLiteral("At least 6 characters"));
        QCOMPARE(topName(), QStringLiteral("signupScreen"));

        type("signupNameInput", "Kavya Rao");
        type("signupEmailInput", "kavya@example.in");
        type("signupPasswordInput", "kavya-pass");
        type("signupConfirmationInput", "kavya-pass");
        click("createAccountButton");
        QTRY_COMPARE(topName(), QStringLiteral("verifyCodeScreen"));
        QCOMPARE(depth(), 2); // the form's place, over the sign-in page
        QCOMPARE(textOf("codeEmail"), QStringLiteral("kavya@example.in"));
        QCOMPARE(textOf("codeIntroLine"), QStringLiteral("Enter the 6-digit code we sent to"));

        // Back leads to the sign-in page, not to the form.
        click("topBarBackButton");
        QTRY_COMPARE(topName(), QStringLiteral("loginScreen"));
        QCOMPARE(depth(), 1);
    }

    void theEmailedCodeOpensTheShell()
    {
        // Signing up again with the unverified address sends a fresh code.
        click("createAccountLink");
        QTRY_COMPARE(topName(), QStringLiteral("signupScreen"));
        type("signupNameInput", "Kavya Rao");
        type("signupEmailInput", " kavya@example.in ");
        type("signupPasswordInput", "kavya-pass");
        type("signupConfirmationInput", "kavya-pass");
        QTest::keyClick(m_scene.view(), Qt::Key_Return);
        QTRY_COMPARE(topName(), QStringLiteral("verifyCodeScreen"));

        type("verifyCode", "12345");
        click("verifyButton");
        QTRY_COMPARE(textOf("formErrorText"), QStringLiteral("Enter the 6-digit code."));

        const auto code = m_service.latestCodeFor(QStringLiteral("kavya@example.in"));
        QVERIFY(code);
        find("verifyCode")->setProperty("text", QString());
        type("verifyCode", QString::fromStdString(*code));
        QTest::keyClick(m_scene.view(), Qt::Key_Return);
        QTRY_COMPARE(topName(), QStringLiteral("homeShell"));
        QCOMPARE(depth(), 1);
        QVERIFY(AuthProvider::instance()->isSignedIn());
        QTRY_COMPARE(UserProgressProvider::instance()->displayName(), QStringLiteral("Kavya Rao"));
    }

    void signOutThenSignInAgain()
    {
        QMetaObject::invokeMethod(
            findInScene<QQuickItem>(find("permanentSidebar"), QStringLiteral("signOutButton")), "clicked");
        QTRY_COMPARE(topName(), QStringLiteral("loginScreen"));
        QCOMPARE(depth(), 1);
        QVERIFY(!AuthProvider::instance()->isSignedIn());

        // A wrong password shows the service's words and keeps what was typed.
        type("loginEmailInput", "kavya@example.in");
        type("loginPasswordInput", "wrong-pass");
        click("loginButton");
        QTRY_COMPARE(textOf("formErrorText"), QStringLiteral("Incorrect email or password."));
        QCOMPARE(textOf("loginEmailInput"), QStringLiteral("kavya@example.in"));
        QCOMPARE(textOf("loginPasswordInput"), QStringLiteral("wrong-pass"));
        QVERIFY(find("loginButton")->isEnabled());

        find("loginPasswordInput")->setProperty("text", QString());
        type("loginPasswordInput", "kavya-pass");
        QTest::keyClick(m_scene.view(), Qt::Key_Return);
        QTRY_COMPARE(topName(), QStringLiteral("homeShell"));
        QCOMPARE(depth(), 1);
        QCOMPARE(AuthProvider::instance()->email(), QStringLiteral("kavya@example.in"));
    }
};

QTEST_MAIN(SignInJourneyTest)
#include "tst_sign_in_journey.moc"

/*
 * Walks a newcomer through the real pages by typing and clicking in a shown scene, while a service
 * on a local port answers the app. The tests run in the order they are declared and share one
 * scene and one service, so each starts on the page, and with the accounts, that the one before
 * left behind. Page changes follow replies and animations, so they are awaited with the QTRY
 * macros, and facts that must already hold by then are compared directly. The helpers at the top
 * measure popups, to show that a message is neither hidden nor in the way.
 */
#include "app_against_service.h"
#include "core/providers/app_messages.h"
#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "root_scene.h"
#include "service_harness.h"
#include "test_support.h"

#include <QQuickItem>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// Scene coordinates let two items with different parents, such as a popup and a tab bar, be tested
// for overlap.
QRectF sceneRect(const QQuickItem* item)
{
    return item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
}

// The item a popup draws itself in, which sits in the window's overlay.
QQuickItem* popupItemOf(QObject* popup)
{
    // A popup is not an item itself, but the background it shows is a child of the item it draws
    // in, so one step up from there gives that item. Without a background the result is null.
    auto* background = popup->property("background").value<QQuickItem*>();
    return background ? background->parentItem() : nullptr;
}

// True when nothing else in the overlay is drawn over the middle of `item`: the overlay paints its
// children by z, and in their order where z is equal.
bool drawnOnTop(QQuickItem* item)
{
    // The item must be a direct child of the overlay, because its place among the overlay's
    // children decides ties.
    QQuickItem* overlay = item->parentItem();
    // One point, the middle, stands for the whole item, so something covering just a corner goes
    // unnoticed.
    const QPointF middle = item->mapToItem(overlay, QPointF(item->width() / 2, item->height() / 2));
    const QList<QQuickItem*> layers = overlay->childItems();
    const qsizetype own = layers.indexOf(item);
    for (qsizetype i = 0; i < layers.size(); ++i) {
        QQuickItem* other = layers.at(i);
        // A layer counts while it still has some opacity, so a shade that is half faded out can
        // cover the item. contains() expects the layer's own coordinates, hence the mapping back
        // from the overlay.
        if (other == item || !other->isVisible() || other->opacity() == 0
            || !other->contains(other->mapFromItem(overlay, middle)))
            continue;
        // With equal z the later child is painted last: for an item at index 1, a sibling at index
        // 2 covers it and one at index 0 does not.
        if (other->z() > item->z() || (other->z() == item->z() && i > own))
            return false;
    }
    return true;
}

} // namespace

// A newcomer's whole way in, through the real pages of the real root, against the stand-in
// service on a loopback port: splash, sign-up, verification with the e-mailed code, the shell,
// sign-out and sign-in again.
class SignInJourneyTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order, so the scene goes before the service it talks to,
    // and the directory goes last.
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
        // The service comes first because its port is known only once it runs, and the app must be
        // pointed at it before the scene loads. If this step fails, Qt Test runs none of the tests
        // below.
        QVERIFY2(m_service.start(), qPrintable(m_service.errorText()));
        prepareAppAgainstService(m_dir.path(), m_service.port());

        QVERIFY(m_scene.show());
    }

    void theSplashGivesWayToSignIn()
    {
        QCOMPARE(topName(), QStringLiteral("splashScreen"));
        // The splash asks for a minimum of 2300 ms, as SplashTest checks, so at 1500 ms it must
        // still be on top. The 5000 ms allowed afterwards leave room for the rest of the wait and
        // for the page change.
        QTest::qWait(1500);
        QCOMPARE(topName(), QStringLiteral("splashScreen")); // never before its minimum
        QTRY_COMPARE_WITH_TIMEOUT(topName(), QStringLiteral("loginScreen"), 5000);
        QCOMPARE(depth(), 1); // nothing to go back to
        // The splash item must be gone from the scene, not merely covered by the next page.
        QTRY_VERIFY(!findInScene<QQuickItem>(m_scene.view()->rootObject(), QStringLiteral("splashScreen")));
    }

    void signUpAsksForEveryFieldThenGoesToVerification()
    {
        click("createAccountLink");
        QTRY_COMPARE(topName(), QStringLiteral("signupScreen"));
        QCOMPARE(depth(), 2);

        // The form is sent empty. Once the first message has appeared the other two must be there
        // as well, so they are compared without waiting.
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
        // The spaces around the address are deliberate: the code is looked up below under the
        // address without them, so they must be gone before it is stored.
        type("signupEmailInput", " kavya@example.in ");
        type("signupPasswordInput", "kavya-pass");
        type("signupConfirmationInput", "kavya-pass");
        // Return submits the form here, where the test before used the button, so both ways are
        // covered.
        QTest::keyClick(m_scene.view(), Qt::Key_Return);
        QTRY_COMPARE(topName(), QStringLiteral("verifyCodeScreen"));

        // Five digits are one short. The page must refuse them and stay open, since the real code
        // goes into the same field next.
        type("verifyCode", "12345");
        click("verifyButton");
        QTRY_COMPARE(textOf("formErrorText"), QStringLiteral("Enter the 6-digit code."));

        // The result is optional and must be checked before it is dereferenced below.
        const auto code = m_service.latestCodeFor(QStringLiteral("kavya@example.in"));
        QVERIFY(code);
        // Emptying the field leaves none of the five rejected digits in front of the real code.
        find("verifyCode")->setProperty("text", QString());
        type("verifyCode", QString::fromStdString(*code));
        QTest::keyClick(m_scene.view(), Qt::Key_Return);
        QTRY_COMPARE(topName(), QStringLiteral("homeShell"));
        // A depth of 1 means the shell took the place of the sign-in page, so there is no way back
        // to it.
        QCOMPARE(depth(), 1);
        QVERIFY(AuthProvider::instance()->isSignedIn());
        // The name comes from another provider than the sign-in state and may arrive after the
        // shell has opened, so it is awaited.
        QTRY_COMPARE(UserProgressProvider::instance()->displayName(), QStringLiteral("Kavya Rao"));
    }

    void signOutThenSignInAgain()
    {
        // Emitting the signal directly needs no mouse position, so it works wherever the button
        // sits in the sidebar. The search is limited to the sidebar, so that a button of the same
        // name elsewhere cannot be picked.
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
        // A refused attempt must leave the button usable, or the student could not try again.
        QVERIFY(find("loginButton")->isEnabled());

        find("loginPasswordInput")->setProperty("text", QString());
        type("loginPasswordInput", "kavya-pass");
        QTest::keyClick(m_scene.view(), Qt::Key_Return);
        QTRY_COMPARE(topName(), QStringLiteral("homeShell"));
        QCOMPARE(depth(), 1);
        QCOMPARE(AuthProvider::instance()->email(), QStringLiteral("kavya@example.in"));
    }

    // In the narrow layout, whose tab bar sits at the window's foot.
    void changingThePasswordSaysSoInPlainSight()
    {
        m_scene.view()->resize(800, 720);
        // The bar may not exist until the layout has changed, so the null check comes first on
        // every retry.
        QTRY_VERIFY(find("bottomBar") && find("bottomBar")->isVisible());
        click("bottomTab_Profile");
        QTRY_VERIFY(find("changePasswordButton") && find("changePasswordButton")->isVisible());
        click("changePasswordButton");
        // The dialog is searched for as a QObject because a popup is not a QQuickItem, and under
        // the top page, while the message below is searched for from the root.
        QObject* dialog = findInScene<QObject>(m_scene.top(), QStringLiteral("changePasswordDialog"));
        QVERIFY(dialog);
        // The opened property turns true only when the opening transition has ended, so the typing
        // starts in a dialog that is fully there.
        QTRY_VERIFY(dialog->property("opened").toBool());
        type("currentPasswordFieldInput", "kavya-pass");
        type("newPasswordFieldInput", "kavya-pass-2");
        type("confirmPasswordFieldInput", "kavya-pass-2");

        QObject* message = findInScene<QObject>(m_scene.view()->rootObject(), QStringLiteral("appMessage"));
        QVERIFY(message);
        QQuickItem* messageItem = popupItemOf(message);
        QVERIFY(messageItem);
        // Judged the moment it appears, while the dialog and its shade are still fading out.
        std::optional<bool> onTopWhenShown;
        // Connected before the click so that the signal cannot be missed. Slots run in connection
        // order, so this one runs after those connected earlier. The optional tells "not shown
        // yet" from "shown but covered".
        connect(AppMessages::instance(), &AppMessages::shown, this,
            [&] { onTopWhenShown = messageItem->isVisible() && drawnOnTop(messageItem); });
        click("changePasswordSave");
        QTRY_VERIFY(onTopWhenShown.has_value());
        QVERIFY(*onTopWhenShown);
        QCOMPARE(message->property("text").toString(), QStringLiteral("Password updated."));
        // The message is checked a second time once the dialog has gone: it must have outlasted
        // the dialog and still be uncovered.
        QTRY_VERIFY(!dialog->property("visible").toBool());
        QVERIFY(message->property("visible").toBool());
        QVERIFY(drawnOnTop(messageItem));
        QVERIFY(!sceneRect(messageItem).intersects(sceneRect(find("bottomBar"))));
        // Asking the service directly, past the app, proves that the new password was really
        // stored and not just announced.
        QCOMPARE(
            m_service.post("/api/auth/login", { { "email", "kavya@example.in" }, { "password", "kavya-pass-2" } }).status,
            200);

        // The next test signs out through the permanent sidebar, so the wide layout must be back
        // before it starts.
        m_scene.view()->resize(1280, 720);
        QTRY_VERIFY(find("permanentSidebar") && find("permanentSidebar")->isVisible());
        // The lambda holds references to locals of this method while its receiver, the test
        // object, lives on, so the connection must not outlast the method.
        disconnect(AppMessages::instance(), &AppMessages::shown, this, nullptr);
    }

    // A student who left the verification page is offered it again by the refused sign-in.
    void anUnverifiedAccountIsOfferedItsCode()
    {
        QMetaObject::invokeMethod(
            findInScene<QQuickItem>(find("permanentSidebar"), QStringLiteral("signOutButton")), "clicked");
        QTRY_COMPARE(topName(), QStringLiteral("loginScreen"));
        click("createAccountLink");
        QTRY_COMPARE(topName(), QStringLiteral("signupScreen"));
        type("signupNameInput", "Nila Das");
        type("signupEmailInput", "nila@example.in");
        type("signupPasswordInput", "nila-pass");
        type("signupConfirmationInput", "nila-pass");
        click("createAccountButton");
        QTRY_COMPARE(topName(), QStringLiteral("verifyCodeScreen"));
        // Leaving here without a code creates the state this test needs: an account that exists
        // but is unverified.
        click("topBarBackButton");
        QTRY_COMPARE(topName(), QStringLiteral("loginScreen"));

        type("loginEmailInput", "nila@example.in");
        type("loginPasswordInput", "nila-pass");
        click("loginButton");
        QTRY_COMPARE(textOf("formErrorText"),
            QStringLiteral("Please verify your email before logging in. Check your inbox for the 6-digit code."));
        QVERIFY(find("formErrorAction")->isVisible());
        click("formErrorAction");
        QTRY_COMPARE(topName(), QStringLiteral("verifyCodeScreen"));
        QCOMPARE(depth(), 2);
        // The address typed at sign-in must be carried over, as the student is not asked for it
        // again.
        QCOMPARE(textOf("codeEmail"), QStringLiteral("nila@example.in"));

        // Read before the resend, since afterwards the latest code is meant to be the new one.
        const auto firstCode = m_service.latestCodeFor(QStringLiteral("nila@example.in"));
        QObject* message = findInScene<QObject>(m_scene.view()->rootObject(), QStringLiteral("appMessage"));
        QVERIFY(message);
        click("resendCodeLink");
        // The text is awaited rather than visibility, because a message could still be up from an
        // earlier step.
        QTRY_COMPARE(
            message->property("text").toString(), QStringLiteral("A new code has been sent to nila@example.in."));
        QVERIFY(message->property("visible").toBool());
        // It covers none of the form's controls.
        const QRectF messageRect = sceneRect(popupItemOf(message));
        // The control's name doubles as the failure text, so a failing run tells which one was
        // covered.
        for (const char* control : { "verifyCode", "verifyButton", "resendCodeLink" })
            QVERIFY2(!messageRect.intersects(sceneRect(find(control))), control);

        const auto code = m_service.latestCodeFor(QStringLiteral("nila@example.in"));
        // An empty result would also differ from the first code, so the presence of a code is
        // checked on its own.
        QVERIFY(code && code != firstCode);
        type("verifyCode", QString::fromStdString(*code));
        click("verifyButton");
        QTRY_COMPARE(topName(), QStringLiteral("homeShell"));
        QCOMPARE(depth(), 1);
        QCOMPARE(AuthProvider::instance()->email(), QStringLiteral("nila@example.in"));
        // The same provider held "Kavya Rao" in an earlier test, so this also shows that one
        // student's name does not stay on for the next.
        QTRY_COMPARE(UserProgressProvider::instance()->displayName(), QStringLiteral("Nila Das"));
    }
};

// Generates main(). The moc file has to be included below because the Q_OBJECT class is defined in
// this source file and not in a header.
QTEST_MAIN(SignInJourneyTest)
#include "tst_sign_in_journey.moc"

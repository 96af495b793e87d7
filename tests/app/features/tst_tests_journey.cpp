/*
 * Drives the app's real scene against a service started for the run, as one signed-in student. The
 * three tests share the scene, the account and the stored progress, and Qt Test runs them in the
 * order they are declared. The first leaves one attempt with one mistake, the second needs that
 * mistake, and the third needs the Tests tab the first one opened. Actions take effect through the
 * event loop, so a click is usually followed by a QTRY wait for the screen or item it should bring
 * up.
 */
#include "app_against_service.h"
#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "features/quizengine/quiz_figures.h"
#include "root_scene.h"
#include "service_harness.h"
#include "test_support.h"

#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// Used for the registration and for both logins; the address also names the account in the
// administrator's request, so these places must stay in step.
const QString studentEmail = QStringLiteral("ravi@example.in");
const QString studentPassword = QStringLiteral("ravi-pass-1");

} // namespace

// A signed-in student through the real root against the stand-in service: the Tests tab, a mock
// test taken through its instructions, its score on the list, its mistake retried from the error
// log, and the card locked when an administrator switches mock tests off.
class TestsJourneyTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared between the directory and the scene: members are destroyed in reverse, so the scene
    // goes first, then the service, then the directory.
    ServiceHarness m_service;
    RootScene m_scene;

    // Needs the home shell, where the sidebar is. Waits for the tab index and then for a card,
    // because the tab can be selected before its content exists.
    void openTestsTab()
    {
        QMetaObject::invokeMethod(
            findInScene<QQuickItem>(m_scene.find("permanentSidebar"), QStringLiteral("sidebarItem_Tests")), "clicked");
        QTRY_COMPARE(m_scene.top()->property("selectedTab").toInt(), 2);
        QTRY_VERIFY(m_scene.find("testHubCard_mockTests"));
    }

    // Needs the Tests tab to be showing already. Later calls skip openTestsTab() because the home
    // shell comes back with that tab still selected.
    void openMockTests()
    {
        m_scene.click("testHubCard_mockTests");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("mockTestListScreen"));
    }

private slots:
    // The order matters: the port is asked for once the service has started, the app is pointed at
    // it before the first login, and the login is finished before the scene is shown, so that the
    // root leads to the home shell.
    void initTestCase()
    {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorText()));
        prepareAppAgainstService(m_dir.path(), m_service.port());
        m_service.registerAndVerify(studentEmail, studentPassword, QStringLiteral("Ravi Kumar"));
        await(AuthProvider::instance()->login(studentEmail, studentPassword));

        QVERIFY(m_scene.show());
        QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), QStringLiteral("homeShell"), 8000);
    }

    void aMockTestTakenShowsItsScoreOnItsCard()
    {
        openTestsTab();
        QTRY_VERIFY(m_scene.find("testHubCard_testHistory"));
        // The starting value gives the later "1 attempt(s)" its meaning: the count rose because of
        // this test.
        QCOMPARE(m_scene.find("testHubCard_testHistory")->property("subtitle").toString(),
            QStringLiteral("0 attempt(s) so far"));
        openMockTests();
        QTRY_VERIFY(m_scene.find("startButton_m1"));
        QCOMPARE(m_scene.textOf("scoreBadge_m1"), QStringLiteral("FREE"));
        QCOMPARE(m_scene.textOf("startButton_m1"), QStringLiteral("View && Start"));

        m_scene.click("startButton_m1");
        // Waits for the sheet to be open, not merely present, before its start button is clicked.
        QTRY_VERIFY(findInScene<QObject>(m_scene.top(), "testInstructionsSheet")->property("opened").toBool());
        QCOMPARE(m_scene.textOf("instructionsTitle"), QStringLiteral("Mock 1"));
        m_scene.click("startTestButton");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("quizScreen"));

        // The first question wrong (its answer is B), the rest left alone, then submitted.
        m_scene.click("optionTile0");
        const int questions = m_scene.top()->property("session").value<QObject*>()->property("questionCount").toInt();
        // Goes from the first question to the last: with 5 questions, four clicks reach question
        // 5. The same button then submits, which is the separate click below.
        for (int i = 1; i < questions; ++i)
            m_scene.click("nextOrSubmitButton");
        m_scene.click("nextOrSubmitButton");
        QTRY_VERIFY(m_scene.find("confirmSubmitButton"));
        m_scene.click("confirmSubmitButton");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("resultScreen"));

        const std::vector<TestResult>& results = UserProgressProvider::instance()->testResults();
        QCOMPARE(results.size(), std::size_t(1));
        QCOMPARE(results.front().testId, QStringLiteral("m1"));
        // One wrong answer although the others were left blank: blanks do not count as wrong.
        QCOMPARE(results.front().wrongCount, 1);
        // The expected badge text comes from the stored score, so the list is compared with the
        // provider and no mark is written into the test.
        const QString score = QuizFigures::marksText(results.front().score);

        m_scene.click("resultDoneButton");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("homeShell"));
        QCOMPARE(m_scene.find("testHubCard_testHistory")->property("subtitle").toString(),
            QStringLiteral("1 attempt(s) so far"));
        openMockTests();
        QTRY_VERIFY(m_scene.find("startButton_m1"));
        QCOMPARE(m_scene.textOf("scoreBadge_m1"), QStringLiteral("SCORE ") + score);
        QCOMPARE(m_scene.textOf("startButton_m1"), QStringLiteral("Retake Test"));
        // Back to the home shell, where the next test starts.
        m_scene.click("topBarBackButton");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("homeShell"));
    }

    void theWrongAnswerWaitsInTheErrorLogForARetry()
    {
        QMetaObject::invokeMethod(
            findInScene<QQuickItem>(m_scene.find("permanentSidebar"), QStringLiteral("sidebarItem_Error Log")),
            "clicked");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("errorLogScreen"));
        QTRY_VERIFY(m_scene.find("revisionCard_a"));
        // Checked without a wait, which means something only because the card for "a" has already
        // appeared and the list is therefore filled.
        QVERIFY(!m_scene.find("revisionCard_b")); // left unanswered, so not wrong

        m_scene.click("practiceAllButton");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("quizScreen"));
        QObject* session = m_scene.top()->property("session").value<QObject*>();
        QCOMPARE(session->property("title").toString(), QStringLiteral("Error Log Retry"));
        // The retry holds just the one mistake, not the whole mock test.
        QCOMPARE(session->property("questionCount").toInt(), 1);

        // Leaving a running quiz asks for confirmation first. The two steps back then undo the way
        // in: quiz, error log, home shell.
        m_scene.click("topBarBackButton");
        QTRY_VERIFY(m_scene.find("leaveButton"));
        m_scene.click("leaveButton");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("errorLogScreen"));
        m_scene.click("topBarBackButton");
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("homeShell"));
    }

    void switchingMockTestsOffLocksTheCardAndThePage()
    {
        const QString superadmin
            = m_service.createAdmin(QStringLiteral("chief@example.in"), QStringLiteral("superadmin"));
        const HttpReply reply = m_service.patch("/api/auth/admin/users/" + emailSegment(studentEmail) + "/features",
            { { "disabled_features", { "mock_tests" } } }, superadmin);
        // Checked here so that a refused request fails at once, and not later as a card that does
        // not lock.
        QCOMPARE(reply.status, 200);
        // The app learns the switches with the signed-in user.
        await(AuthProvider::instance()->login(studentEmail, studentPassword));

        // Found without a wait, as the Tests tab is still there from the first test. The same item
        // must then change to locked in place.
        QQuickItem* card = m_scene.find("testHubCard_mockTests");
        QTRY_VERIFY(card->property("locked").toBool());
        QCOMPARE(card->opacity(), 0.55);
        // Another card on the tab stays open, so the switch acts on mock tests alone.
        QVERIFY(!m_scene.find("testHubCard_weeklyTest")->property("locked").toBool());
        // A locked card still opens its page; the page itself shows the notice in place of the
        // tests.
        openMockTests();
        QTRY_VERIFY(m_scene.find("featureGateNotice")->isVisible());
        // The content item must still exist in the scene, hidden, since the found item is used
        // directly.
        QVERIFY(!m_scene.find("featureGateContent")->isVisible());
        QVERIFY(!m_scene.textOf("featureGateHeadline").isEmpty());
    }
};

QTEST_MAIN(TestsJourneyTest)
#include "tst_tests_journey.moc"

/*
 * Drives the app's close handling at three levels: the shared CloseGuard alone, an UnsavedInput
 * feeding it, and a real RootScene window whose close() is refused until a dialog is answered. The
 * guard is one instance for the whole process, so each case has to let go of its holds before the
 * next one starts. Setup prepares the assets, the platform and the services once. The window tests
 * then build a fresh scene each, which cleanup destroys before signing out.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/close_guard.h"
#include "core/navigation/navigation.h"
#include "core/navigation/unsaved_input.h"
#include "features/quizengine/quiz_session_model.h"
#include "features/quizengine/running_attempt_store.h"
#include "root_scene.h"
#include "student_session.h"
#include "test_support.h"

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

QuizConfig oneQuestionTest()
{
    Question q;
    q.id = QStringLiteral("q1");
    q.subjectId = QStringLiteral("physics");
    q.chapterId = QStringLiteral("physics-ch");
    q.text = QStringLiteral("Which?");
    q.options = { "w", "x" };
    q.correctIndex = 1;
    return { QStringLiteral("mock-1"), QStringLiteral("Mock Test 1"), { q }, 600, false };
}

} // namespace

// Closing the window: what the guard decides, which inputs hold it, and the real window asking
// before a running test or typed input is lost.
class CloseRequestTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Null until showAtSignIn() builds it and null again after cleanup(), so the guard-only tests
    // run without a window. Both this and m_student are declared after m_dir and so are destroyed
    // before the folder is removed.
    std::unique_ptr<RootScene> m_scene;
    // Optional because it can only be built once initTestCase() has set up the services; it uses
    // the same prefs.json path as they do.
    std::optional<StudentSession> m_student;

    // Searches from the window's root object, for dialogs that belong to the window rather than to
    // the page on top. Needs showAtSignIn() first, as m_scene is dereferenced.
    QObject* rootDialog(const QString& name) const { return findInScene<QObject>(m_scene->view()->rootObject(), name); }

    // The real root, past its splash page, so that nothing replaces what the test opens.
    void showAtSignIn()
    {
        m_scene = std::make_unique<RootScene>();
        QVERIFY(m_scene->show());
        QTRY_COMPARE_WITH_TIMEOUT(m_scene->topName(), QStringLiteral("loginScreen"), 5000);
    }

private slots:
    void initTestCase()
    {
        // The assets go in first, because the services are then started on this same folder.
        copyFixtureAssets(m_dir.path());
        // A closed test window must not end the test run.
        QGuiApplication::setQuitOnLastWindowClosed(false);
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), m_dir.path() + QStringLiteral("/prefs.json") });
        m_student.emplace(m_dir.path() + QStringLiteral("/prefs.json"));
    }

    void cleanup()
    {
        // The scene goes before the sign-out, so no open page is left to react to the account
        // changing.
        m_scene.reset();
        if (AuthProvider::instance()->isSignedIn())
            m_student->signOut();
    }

    void theStrongestReasonDecides_data()
    {
        QTest::addColumn<QList<CloseGuard::Reason>>("held");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<int>("question"); // -1: none asked
        QTest::newRow("nothing") << QList<CloseGuard::Reason> {} << true << -1;
        QTest::newRow("typed input") << QList { CloseGuard::TypedInput } << false << int(CloseGuard::TypedInput);
        // The weaker reason is held first, so an answer of RunningTest shows that strength decides
        // and not the order of holding.
        QTest::newRow("a test over a form")
            << QList { CloseGuard::TypedInput, CloseGuard::RunningTest } << false << int(CloseGuard::RunningTest);
        // The close waits, unasked, for the result being stored.
        QTest::newRow("a result being stored")
            << QList { CloseGuard::RunningTest, CloseGuard::StoringResult } << false << -1;
    }
    void theStrongestReasonDecides()
    {
        QFETCH(QList<CloseGuard::Reason>, held);
        QFETCH(bool, closes);
        QFETCH(int, question);
        CloseGuard* guard = CloseGuard::instance();
        // Each reason gets a holder of its own. The vector owns them, so a check that fails early
        // still destroys them and leaves the shared guard free for the next row.
        std::vector<std::unique_ptr<QObject>> holders;
        for (const CloseGuard::Reason reason : held) {
            holders.push_back(std::make_unique<QObject>());
            guard->hold(holders.back().get(), reason);
        }
        // The spies start after the holds and before the request, so they count only what this
        // request causes.
        QSignalSpy asked(guard, &CloseGuard::questionAsked);
        QSignalSpy approved(guard, &CloseGuard::closeApproved);
        QCOMPARE(guard->requestClose(), closes);
        // A question of -1 expects no signal, any other value exactly one. For "a test over a
        // form" that is one signal carrying RunningTest.
        QCOMPARE(asked.count(), question < 0 ? 0 : 1);
        if (question >= 0)
            QCOMPARE(int(asked.first().first().value<CloseGuard::Reason>()), question);

        // Holders that go away let go; a close that waited is then approved once.
        holders.clear();
        QCOMPARE(guard->strongestReason(), CloseGuard::Nothing);
        // Only a close that was left waiting is approved later. In the "typed input" row the
        // request was already met with a question, so letting go approves nothing and the count
        // stays 0.
        QCOMPARE(approved.count(), held.contains(CloseGuard::StoringResult) ? 1 : 0);
        guard->requestClose(); // takes up the approval, if any
        // With nothing held and any approval used up, a further request must simply pass. This
        // also leaves no approval behind in the shared guard for the next test.
        QVERIFY(guard->requestClose());
    }

    void typedInputHoldsTheGuard_data()
    {
        QTest::addColumn<bool>("active");
        QTest::addColumn<QStringList>("values");
        QTest::addColumn<QStringList>("baseline");
        QTest::addColumn<bool>("unsaved");
        // Three empty values against an empty baseline list count as unchanged, so a form need not
        // list blanks as its baseline.
        QTest::newRow("empty form") << true << QStringList { "", "", "" } << QStringList {} << false;
        QTest::newRow("one field typed") << true << QStringList { "", "secret", "" } << QStringList {} << true;
        QTest::newRow("closed form") << false << QStringList { "", "secret", "" } << QStringList {} << false;
        QTest::newRow("as it started") << true << QStringList { "Aspirant" } << QStringList { "Aspirant" } << false;
        QTest::newRow("edited") << true << QStringList { "Asha" } << QStringList { "Aspirant" } << true;
        // Emptying a field that started with text is a change too, not a return to an empty form.
        QTest::newRow("cleared") << true << QStringList { "" } << QStringList { "Aspirant" } << true;
    }
    void typedInputHoldsTheGuard()
    {
        QFETCH(bool, active);
        QFETCH(QStringList, values);
        QFETCH(QStringList, baseline);
        QFETCH(bool, unsaved);
        auto input = std::make_unique<UnsavedInput>();
        QSignalSpy changed(input.get(), &UnsavedInput::unsavedChanged);
        input->setBaseline(baseline);
        input->setValues(values);
        // Activating comes last so that the unsaved state flips at most once. Setting values
        // before the baseline on an active input could pass through an extra state and upset the
        // signal count.
        input->setActive(active);
        QCOMPARE(input->unsaved(), unsaved);
        QCOMPARE(changed.count(), unsaved ? 1 : 0);
        QCOMPARE(CloseGuard::instance()->strongestReason(), unsaved ? CloseGuard::TypedInput : CloseGuard::Nothing);
        // Going back to where it started lets go.
        input->setValues(baseline);
        QCOMPARE(CloseGuard::instance()->strongestReason(), CloseGuard::Nothing);
        // Puts the row's values back, so that in the unsaved rows the input is holding the guard
        // at the moment it is destroyed. Destruction alone must then let go.
        input->setValues(values);
        input.reset();
        QCOMPARE(CloseGuard::instance()->strongestReason(), CloseGuard::Nothing);
    }

    void withNothingToLoseTheWindowCloses()
    {
        showAtSignIn();
        // QWindow::close() returns false when the close event is refused, which is how the tests
        // below see the guard step in.
        QVERIFY(m_scene->view()->close());
        QVERIFY(!m_scene->view()->isVisible());
    }

    void aRunningTestAsksBeforeTheWindowCloses()
    {
        showAtSignIn();
        m_student->signIn(); // a running test is kept in the student's own folder
        Navigation::instance()->push(Navigation::Quiz,
            { { QStringLiteral("session"), QVariant::fromValue(QuizSessionModel::open(oneQuestionTest())) } });
        QTRY_COMPARE(m_scene->topName(), QStringLiteral("quizScreen"));
        const auto kept = RunningAttemptStore::standard();

        // This dialog belongs to the quiz page, so it is looked up under the top page. The same
        // object serves both rounds below.
        auto* leave = findInScene<QObject>(m_scene->top(), QStringLiteral("leaveDialog"));
        QVERIFY(leave);
        QVERIFY(!m_scene->view()->close());
        // Polling keeps the event loop running while the dialog opens; the click that follows
        // needs it fully open.
        QTRY_VERIFY(leave->property("opened").toBool());
        QCOMPARE(leave->property("title").toString(), QStringLiteral("Leave test?"));
        QCOMPARE(leave->property("message").toString(), QStringLiteral("Your progress on this attempt will be lost."));
        m_scene->click(QStringLiteral("stayButton"));
        QTRY_VERIFY(!leave->property("visible").toBool());
        QVERIFY(m_scene->view()->isVisible());
        // Pending writes must finish first, or the file check could run too early. Staying has to
        // leave the attempt on disk.
        kept->waitForWrites();
        QVERIFY(QFile::exists(kept->filePath()));

        // Having chosen to stay does not count as an answer for later: the second close is refused
        // and asks again.
        QVERIFY(!m_scene->view()->close());
        QTRY_VERIFY(leave->property("opened").toBool());
        m_scene->click(QStringLiteral("leaveButton"));
        // The test does not call close() again; confirming in the dialog has to close the window
        // by itself.
        QTRY_VERIFY(!m_scene->view()->isVisible());
        kept->waitForWrites();
        // Leaving on purpose discards the attempt, so its file must be gone once the writes are
        // done.
        QVERIFY(!QFile::exists(kept->filePath()));
    }

    void aFormWithInputAsksBeforeTheWindowCloses_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::newRow("nothing typed") << QString();
        QTest::newRow("a name typed") << QStringLiteral("Asha");
    }
    void aFormWithInputAsksBeforeTheWindowCloses()
    {
        QFETCH(QString, typed);
        showAtSignIn();
        Navigation::instance()->push(Navigation::SignUp);
        QTRY_COMPARE(m_scene->topName(), QStringLiteral("signupScreen"));
        // An untouched sign-up page must not hold the window, so this row closes at once and looks
        // for no dialog.
        if (typed.isEmpty()) {
            QVERIFY(m_scene->view()->close());
            return;
        }
        m_scene->type(QStringLiteral("signupNameInput"), typed);

        QObject* discard = rootDialog(QStringLiteral("discardDialog"));
        QVERIFY(discard);
        QVERIFY(!m_scene->view()->close());
        QTRY_VERIFY(discard->property("opened").toBool());
        QCOMPARE(discard->property("title").toString(), QStringLiteral("Discard changes?"));
        QCOMPARE(discard->property("message").toString(), QStringLiteral("Your changes will be lost."));
        // Emits the button's clicked signal directly instead of sending a mouse event, so the
        // button's position plays no part.
        QMetaObject::invokeMethod(findInScene<QObject>(discard, QStringLiteral("discardButton")), "clicked");
        QTRY_VERIFY(!m_scene->view()->isVisible());
    }
};

QTEST_MAIN(CloseRequestTest)
#include "tst_close_request.moc"

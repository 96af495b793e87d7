/*
 * Runs the real shell in a window of its own for each case and drives it through object names,
 * properties and emitted signals. The window is rebuilt before and destroyed after every case,
 * while the signed-in student, the services and the files on disk last for the whole run. Cases
 * about an unfinished test therefore write the attempt file first and then build the shell a
 * second time, since it looks for one when it starts. Layout, drawer and page changes may take a
 * few turns of the event loop, so their outcome is polled.
 */
#include "app_settings.h"
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/close_guard.h"
#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/services/update_checker.h"
#include "core/utils/clock.h"
#include "data/datasources/local/preferences_store.h"
#include "features/quizengine/quiz_session_model.h"
#include "features/quizengine/running_attempt_store.h"
#include "page_stack_host.h"
#include "scene_search.h"
#include "student_session.h"
#include "test_support.h"

#include <QFont>
#include <QQuickItem>
#include <QQuickView>
#include <QTemporaryDir>

using namespace TestSupport;

// The real root with its shell: layouts by width, the sidebar's choices and the tabs kept alive.
class HomeShellTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Filled in the setup, when the preferences path can be used, and destroyed before the
    // temporary folder declared above it.
    std::optional<StudentSession> m_student;
    // Owns the whole scene. The two raw pointers below refer into it and dangle once it is reset,
    // until the next setup assigns them again.
    std::unique_ptr<QQuickView> m_view;
    QQuickItem* m_shell = nullptr;
    QQuickItem* m_stack = nullptr;

    QString preferencesFile() const { return m_dir.path() + QStringLiteral("/prefs.json"); }

    // The default type suits visual items. Drawers and dialogs are popups, which are plain objects
    // and not items, so they have to be looked up as QObject.
    template <typename T = QQuickItem>
    T* find(QObject* in, const QString& name)
    {
        return findInScene<T>(in, name);
    }

    // Emits the signal without a mouse event, so position and visibility play no part; cases that
    // care about visibility check it separately. On null the helper records a failure and returns,
    // but the calling case goes on.
    void click(QObject* button)
    {
        QVERIFY(button);
        QMetaObject::invokeMethod(button, "clicked");
    }

    QQuickItem* top() const { return m_stack->property("currentItem").value<QQuickItem*>(); }
    // The shell alone counts as 1, and a page opened over it makes 2.
    int depth() const { return m_stack->property("depth").toInt(); }

    // The new size reaches the shell some time after the resize call, so this waits for it.
    // Without the wait a layout check could still see the previous width.
    void setWidth(int width)
    {
        m_view->resize(width, 720);
        QTRY_COMPARE(m_shell->width(), qreal(width));
    }

    QString attemptFile() const { return RunningAttemptStore::standard()->filePath(); }
    // What an earlier run left in the student's folder.
    void keepAttempt(const QByteArray& bytes)
    {
        // The student's folder may not exist before the first attempt is written, so it is created
        // first.
        QVERIFY(QDir().mkpath(QFileInfo(attemptFile()).absolutePath()));
        writeAll(attemptFile(), bytes);
    }

    // A shell shown anew, over what a test has put on disk.
    void showShellAgain()
    {
        // The old scene goes before the new one is built, so two shells never exist side by side.
        // Anything the new shell should find must be on disk before this call.
        m_view.reset();
        init();
    }

    // Two questions, the second one current and answered, nine minutes left of ten.
    static QByteArray unfinishedTest()
    {
        Question q;
        q.subjectId = QStringLiteral("physics");
        q.chapterId = QStringLiteral("physics-ch");
        q.text = QStringLiteral("Which?");
        q.options = { "w", "x", "y" };
        q.correctIndex = 1;
        Question first = q;
        first.id = QStringLiteral("q1");
        Question second = q;
        second.id = QStringLiteral("q2");
        // Starts with the full 600 seconds; the fields set below turn it into an attempt 60
        // seconds old. Positions count from 0, so index 1 is the second question, and its answer 1
        // is the correct option.
        RunningAttempt attempt = RunningAttempt::begin(
            { QStringLiteral("mock-1"), QStringLiteral("Mock Test 1"), { first, second }, 600, false });
        attempt.answers[1] = 1;
        attempt.currentIndex = 1;
        attempt.remainingSeconds = 540;
        return QByteArray::fromStdString(attempt.toJson().dump());
    }

private slots:
    void initTestCase()
    {
        copyFixtureAssets(m_dir.path());
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), preferencesFile() });
        // A signed-in student: a running test is kept in the student's own folder.
        m_student.emplace(preferencesFile());
        // Signing in happens once for the whole run and not before each case, so a case that signs
        // out affects all that follow it.
        m_student->signIn();
        // Each shell checks for an update once; the closed port refuses it at once.
        UpdateChecker::setStandard(std::make_unique<UpdateChecker>(
            QStringLiteral("http://127.0.0.1:9"), Clock::system(), QString::fromUtf8(AppSettings::productVersion)));
    }

    // The last shell's refused check is still to be told when the cases end; let it finish.
    void cleanupTestCase() { QTest::qWait(300); }

    // Builds a fresh shell for each case and is also called by hand to restart one within a case.
    // The shell is the first page on the stack, so the top item right after showing is the shell
    // itself.
    void init()
    {
        m_view = std::make_unique<QQuickView>();
        m_stack = showPageStack(*m_view, QStringLiteral("HomeShell"));
        QVERIFY(m_stack);
        m_shell = top();
        QCOMPARE(m_shell->objectName(), QStringLiteral("homeShell"));
    }

    void cleanup() { m_view.reset(); }

    void theLayoutSwitchesAt900AndKeepsTheTab()
    {
        QQuickItem* sidebar = find(m_shell, "permanentSidebar");
        QQuickItem* bottomBar = find(m_shell, "bottomBar");
        // Tab 3 is chosen before the width changes so that the case can tell whether crossing the
        // limit resets it.
        m_shell->setProperty("selectedTab", 3);
        setWidth(900);
        QVERIFY(sidebar->isVisible());
        QCOMPARE(sidebar->width(), 280.0);
        QVERIFY(!bottomBar->isVisible());
        // In the wide layout the tabs begin where the 280-pixel sidebar ends. One pixel below 900
        // the sidebar is hidden and they move back to 0.
        QCOMPARE(find(m_shell, "shellTabs")->x(), 280.0);

        setWidth(899);
        QVERIFY(!sidebar->isVisible());
        QVERIFY(bottomBar->isVisible());
        QCOMPARE(find(m_shell, "shellTabs")->x(), 0.0);
        QCOMPARE(m_shell->property("selectedTab").toInt(), 3);
        QVERIFY(find(m_shell, "rankTab")->isVisible());

        // The bottom bar switches tabs in the narrow layout.
        click(find(m_shell, "bottomTab_Practice"));
        QCOMPARE(m_shell->property("selectedTab").toInt(), 1);
        QVERIFY(find(m_shell, "practiceTab")->isVisible());
        // The page is still found after the switch, only hidden: tabs are kept rather than
        // destroyed, so their state survives.
        QVERIFY(!find(m_shell, "rankTab")->isVisible());
    }

    void theMenuOpensTheDrawerOnlyWhenNarrow()
    {
        QObject* drawer = find<QObject>(m_shell, "shellDrawer");
        setWidth(1280);
        QMetaObject::invokeMethod(m_shell, "openMenu");
        // Something that must not happen cannot be polled for, so a drawer opening by mistake is
        // given 50 ms to show itself.
        QTest::qWait(50);
        QVERIFY(!drawer->property("visible").toBool());

        setWidth(800);
        click(find<QObject>(find(m_shell, "homeTab"), "menuButton"));
        // A popup reports "opened" only when its opening transition is done, and "visible" turns
        // false only when the closing one is done. Waiting on these two keeps the steps from
        // overlapping.
        QTRY_VERIFY(drawer->property("opened").toBool());
        // A choice in the drawer closes it first, then acts.
        QQuickItem* drawerSidebar = find(drawer, "drawerSidebar");
        // The entries of the list are created some time after the drawer opens, so the entry is
        // awaited before it is clicked.
        QTRY_VERIFY(find(drawerSidebar, "sidebarItem_Profile"));
        click(find(drawerSidebar, "sidebarItem_Profile"));
        QTRY_VERIFY(!drawer->property("visible").toBool());
        QCOMPARE(m_shell->property("selectedTab").toInt(), 4);
    }

    // Every tab reaches the sidebar's pages in the narrow layout through its own menu button.
    void everyTabHasTheMenuWhenNarrowOnly_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("name");
        QTest::newRow("home") << 0 << "homeTab";
        QTest::newRow("practice") << 1 << "practiceTab";
        QTest::newRow("tests") << 2 << "testsTab";
        QTest::newRow("rank") << 3 << "rankTab";
        QTest::newRow("profile") << 4 << "profileTab";
    }
    void everyTabHasTheMenuWhenNarrowOnly()
    {
        QFETCH(int, tab);
        QFETCH(QString, name);
        QObject* drawer = find<QObject>(m_shell, "shellDrawer");
        m_shell->setProperty("selectedTab", tab);
        // The lookup starts inside the tab, because each tab has a button of this name and a
        // search from the shell could return that of another tab.
        QQuickItem* menu = find(find(m_shell, name), "menuButton");
        QVERIFY(menu);
        setWidth(1280);
        QTRY_VERIFY(!menu->isVisible());

        setWidth(800);
        QTRY_VERIFY(menu->isVisible());
        click(menu);
        QTRY_VERIFY(drawer->property("opened").toBool());
        QMetaObject::invokeMethod(drawer, "close");
        QTRY_VERIFY(!drawer->property("visible").toBool());
    }

    void sidebarChoices()
    {
        setWidth(1280);
        QQuickItem* sidebar = find(m_shell, "permanentSidebar");
        QTRY_VERIFY(find(sidebar, "sidebarItem_Tests"));
        click(find(sidebar, "sidebarItem_Tests"));
        // A destination that is a tab only switches the selection; the entries clicked below push
        // a page instead, and the selection stays at 2 throughout.
        QCOMPARE(m_shell->property("selectedTab").toInt(), 2);

        // "Rank Predictor" opens its own page with a back button; the tab keeps its copy.
        click(find(sidebar, "sidebarItem_Rank Predictor"));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("rankPredictorScreen"));
        QCOMPARE(depth(), 2);
        // Two copies of the rank page exist now: the pushed one has a way back, while the one in
        // the tab must not gain a back button from it.
        QVERIFY(top()->property("showBackButton").toBool());
        QVERIFY(!find(m_shell, "rankTab")->property("showBackButton").toBool());
        QVERIFY(!find(find(m_shell, "rankTab"), "topBarBackButton")->isVisible());
        click(find(top(), "topBarBackButton"));
        QTRY_COMPARE(depth(), 1);

        // Another destination opens its own page over the shell.
        click(find(sidebar, "sidebarItem_Formula Bank"));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("formulaBankScreen"));
        click(find(top(), "topBarBackButton"));
        QTRY_COMPARE(depth(), 1);
        QCOMPARE(m_shell->property("selectedTab").toInt(), 2);
    }

    void theAdminSectionFollowsTheFlagAlone()
    {
        setWidth(1280);
        QQuickItem* sidebar = find(m_shell, "permanentSidebar");
        // Waiting for a section that is there for everyone shows that the list has been filled, so
        // the missing admin section is not just a list still being built.
        QTRY_VERIFY(find(sidebar, "sidebarSection_REVISE"));
        QVERIFY(!find(sidebar, "sidebarSection_ADMIN"));
        QCOMPARE(find(sidebar, "sidebarEmail")->property("text").toString(), QLatin1String(StudentSession::email));
        QCOMPARE(find(sidebar, "sidebarInitials")->property("text").toString(), QStringLiteral("A")); // "Aspirant"
        // The flag is set on the sidebar itself while the student's account stays as it is, so
        // nothing but the flag can bring the section in.
        sidebar->setProperty("isAdmin", true);
        // A list view creates entries only in and near its visible part. Unless it is moved to its
        // end, the admin entries might not exist and could not be found.
        QMetaObject::invokeMethod(find(sidebar, "sidebarEntries"), "positionViewAtEnd");
        QTRY_VERIFY(find(sidebar, "sidebarSection_ADMIN"));
        QVERIFY(find(sidebar, "sidebarItem_Registered Students"));
        sidebar->setProperty("isAdmin", false);
        QTRY_VERIFY(!find(sidebar, "sidebarSection_ADMIN"));
    }

    void buttonsKeepTheirLabelsAsWritten()
    {
        // The stack sets it once for the pages in it; the drawer, a popup, sets its own.
        setWidth(800);
        QObject* drawer = find<QObject>(m_shell, "shellDrawer");
        const QList<QObject*> buttons { find<QObject>(m_shell, "changePasswordButton"),
            find<QObject>(find<QObject>(drawer, "drawerSidebar"), "signOutButton") };
        for (QObject* button : buttons) {
            QVERIFY(button);
            QCOMPARE(button->property("font").value<QFont>().capitalization(), QFont::MixedCase);
        }
    }

    void anUnfinishedTestIsOfferedAndResumedWhereItStood()
    {
        keepAttempt(unfinishedTest());
        showShellAgain();
        QObject* dialog = find<QObject>(m_shell, "resumeDialog");
        // The dialog appears only after the shell has started and found the file, so its opening
        // is awaited before its texts are read.
        QTRY_VERIFY(dialog->property("opened").toBool());
        QCOMPARE(dialog->property("title").toString(), QStringLiteral("Resume your test?"));
        QCOMPARE(find<QObject>(dialog, "resumeDialogText")->property("text").toString(),
            QStringLiteral("Mock Test 1\nAnswered 1 of 2 questions, 09:00 left."));

        click(find<QObject>(dialog, "resumeButton"));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("quizScreen"));
        auto* session = top()->property("session").value<QuizSessionModel*>();
        QCOMPARE(session->currentIndex(), 1);
        QCOMPARE(session->currentAnswer(), 1);
        QCOMPARE(session->answeredCount(), 1);
        // The countdown runs on after resuming, so up to ten seconds may be gone. A restarted
        // clock would show about 600 and fail the upper limit.
        QVERIFY(session->remainingSeconds() <= 540 && session->remainingSeconds() > 530);

        // Left, it leaves nothing to offer.
        session->leave();
        // The store's file work may still be pending when the session is left; checking for the
        // file without this wait would be a race.
        RunningAttemptStore::standard()->waitForWrites();
        QVERIFY(!QFile::exists(attemptFile()));
    }

    void anUnfinishedTestSubmittedAsItStandsShowsItsResult()
    {
        // Results outlive the single case, so the check is against the number before the
        // submission and not a fixed one.
        const int before = UserProgressProvider::instance()->testResultCount();
        keepAttempt(unfinishedTest());
        showShellAgain();
        QObject* dialog = find<QObject>(m_shell, "resumeDialog");
        QTRY_VERIFY(dialog->property("opened").toBool());
        click(find<QObject>(dialog, "submitAsItStandsButton"));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("resultScreen"));
        // The result lies directly on the shell: no quiz page is left between them that going back
        // could reach.
        QCOMPARE(depth(), 2);
        QCOMPARE(UserProgressProvider::instance()->testResultCount(), before + 1);
        // The result at the front must be the new one. It counts only the time used before the
        // interruption, 600 - 540 = 60 seconds, not the time spent in the dialog.
        QCOMPARE(UserProgressProvider::instance()->testResults().front().timeTakenSeconds, qint64(60));
        RunningAttemptStore::standard()->waitForWrites();
        QVERIFY(!QFile::exists(attemptFile()));
    }

    void anUnreadableUnfinishedTestIsSetAsideAndTheShellStarts()
    {
        // JSON cut off in the middle, as after an interrupted write. The file is expected to move
        // aside under a new name, so its bytes are kept but no later start trips over it.
        keepAttempt("{\"version\": 1, \"testId\"");
        // The log line it gives is checked with the store.
        showShellAgain();
        QTRY_VERIFY(QFile::exists(attemptFile() + QStringLiteral(".unreadable")));
        QVERIFY(!QFile::exists(attemptFile()));
        QTest::qWait(50);
        QVERIFY(!find<QObject>(m_shell, "resumeDialog")->property("visible").toBool());
        QCOMPARE(top(), m_shell);
    }

    // The forms of the Profile tab hold the window open while they have typed input.
    void profileFormsWithInputHoldTheWindow_data()
    {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("field");
        QTest::newRow("change password") << "changePasswordButton"
                                         << "changePasswordDialog"
                                         << "currentPasswordFieldInput";
        QTest::newRow("edit name") << "editNameButton"
                                   << "editNameDialog"
                                   << "nameField";
    }
    void profileFormsWithInputHoldTheWindow()
    {
        QFETCH(QString, button);
        QFETCH(QString, dialog);
        QFETCH(QString, field);
        setWidth(1280);
        m_shell->setProperty("selectedTab", 4);
        QQuickItem* profile = find(m_shell, "profileTab");
        click(find<QObject>(profile, button));
        QObject* form = find<QObject>(profile, dialog);
        QTRY_VERIFY(form->property("opened").toBool());
        // An open form without typed input is no reason to hold the window; only the changed text
        // below makes it one.
        QCOMPARE(CloseGuard::instance()->strongestReason(), CloseGuard::Nothing);
        QObject* input = find<QObject>(form, field);
        // Appends instead of replacing, because the name field may already hold a name: the result
        // then differs from the starting text whether that was empty or not.
        input->setProperty("text", input->property("text").toString() + QStringLiteral("x"));
        QCOMPARE(CloseGuard::instance()->strongestReason(), CloseGuard::TypedInput);
        QMetaObject::invokeMethod(form, "close");
        // Closing the form must withdraw its reason. The guard is shared by the whole process, so
        // a reason left behind would also break the first check of the next row.
        QTRY_COMPARE(CloseGuard::instance()->strongestReason(), CloseGuard::Nothing);
    }

    // Kept last: the slots run in the order they are declared, and no case after this one needs
    // the student, who is not signed in again.
    void signingOutLeavesOnlyTheSignInPage()
    {
        setWidth(1280);
        click(find(find(m_shell, "permanentSidebar"), "signOutButton"));
        QTRY_COMPARE(top()->objectName(), QStringLiteral("loginScreen"));
        // A depth of 1 shows that the sign-in page has replaced the shell rather than covering it,
        // so going back cannot return to the student's pages.
        QCOMPARE(depth(), 1);
        QVERIFY(!AuthProvider::instance()->isSignedIn());
    }
};

QTEST_MAIN(HomeShellTest)
#include "tst_home_shell.moc"

/*
 * Runs the app's root scene against a service started for the test, while a second local server
 * plays the download site that announces a newer build. One scene lives through all cases, so they
 * build on each other: the first signs in, and the later ones expect to start on the home shell.
 * The count of version requests also runs on from case to case, which is how the last case can
 * tell that a new shell has asked again.
 */
#include "app_against_service.h"
#include "app_settings.h"
#include "core/navigation/navigation.h"
#include "core/providers/auth_provider.h"
#include "core/services/update_checker.h"
#include "core/utils/clock.h"
#include "loopback_http_server.h"
#include "root_scene.h"
#include "service_harness.h"
#include "test_support.h"

#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// The same pair registers the account in initTestCase and is typed into the login page by signIn,
// so both uses must agree.
const QString studentEmail = QStringLiteral("ravi@example.in");
const QString studentPassword = QStringLiteral("ravi-pass-1");

} // namespace

// A student signs in through the real root and lands on the dashboard; every shortcut on it opens
// its page and comes back, and each shell offers a newer build once.
class DashboardJourneyTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    ServiceHarness m_service;
    // A server apart from the service, so that requests for the version file can be counted on
    // their own.
    LoopbackHttpServer m_downloads;
    // Declared last and therefore destroyed first, while both servers it may talk to still exist.
    RootScene m_scene;

    // Searches from the current top page on every call and gives null when no dialog is there, so
    // waiting code tests the pointer before reading a property.
    QObject* updateDialog() const { return findInScene(m_scene.top(), QStringLiteral("updateDialog")); }
    // The total since the start of the run; nothing resets it between cases.
    int versionRequests() const { return m_downloads.count("GET", "/downloads/version.json"); }

    void signIn()
    {
        // Waits for the login page first because the helper also runs right after a sign-out, when
        // the page may still be changing. A timeout returns only from this helper, and the calling
        // case goes on.
        QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), QStringLiteral("loginScreen"), 8000);
        m_scene.type(QStringLiteral("loginEmailInput"), studentEmail);
        m_scene.type(QStringLiteral("loginPasswordInput"), studentPassword);
        m_scene.click(QStringLiteral("loginButton"));
        QTRY_COMPARE_WITH_TIMEOUT(m_scene.topName(), QStringLiteral("homeShell"), 8000);
    }

private slots:
    void initTestCase()
    {
        QVERIFY2(m_service.start(), qPrintable(m_service.errorText()));
        prepareAppAgainstService(m_dir.path(), m_service.port());
        // A build one above the running one, with an installer address the dialog may open.
        const qint64 running = UpdateChecker::runningBuildNumber(QString::fromUtf8(AppSettings::productVersion));
        // The served number is worked out from the running build, so the offer stays newer
        // whatever version the app has: a running build 18 would be offered 19.
        m_downloads.route("GET", "/downloads/version.json",
            CannedReply::json(200,
                QStringLiteral(R"({"buildNumber":%1,"version":"1.0.19","windowsUrl":"%2"})")
                    .arg(running + 1)
                    .arg(QStringLiteral("https://veltrasa.in/download/Veltrasa-1.0.19.exe"))
                    .toUtf8()));
        // The checker has to be replaced before the scene is shown, so that the first shell
        // already asks the local server.
        UpdateChecker::setStandard(std::make_unique<UpdateChecker>(
            m_downloads.origin(), Clock::system(), QString::fromUtf8(AppSettings::productVersion)));
        // The account must exist before the login form is used; the name given here is the one the
        // greeting shows later.
        m_service.registerAndVerify(studentEmail, studentPassword, QStringLiteral("Ravi Kumar"));
        QVERIFY(m_scene.show());
    }

    void signingInLandsOnTheDashboard()
    {
        signIn();
        QQuickItem* home = m_scene.find(QStringLiteral("homeTab"));
        QVERIFY(home->isVisible());
        QCOMPARE(home->objectName(), QStringLiteral("homeTab"));
        // Retried, since the name may reach the greeting after the shell is already on top.
        QTRY_COMPARE(m_scene.textOf(QStringLiteral("heroGreeting")), QStringLiteral("Welcome back, Ravi Kumar"));
    }

    void theShellOffersTheNewerBuildOnce()
    {
        // Relies on the sign-in of the case before; the dialog has to open without any action by
        // the student.
        QTRY_VERIFY(updateDialog() && updateDialog()->property("opened").toBool());
        QCOMPARE(versionRequests(), 1);
        QCOMPARE(m_scene.textOf(QStringLiteral("updateDialogMessage")),
            QStringLiteral("A newer Windows version (1.0.19) is ready. Update now to get the latest papers, fixes, "
                           "and features."));
        QMetaObject::invokeMethod(findInScene(updateDialog(), QStringLiteral("updateLaterButton")), "clicked");
        QTRY_VERIFY(!updateDialog()->property("visible").toBool());

        // Pages opened and closed over the shell draw many frames and ask nothing more.
        Navigation::instance()->push(Navigation::FormulaBank);
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("formulaBankScreen"));
        Navigation::instance()->back();
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("homeShell"));
        // A request that must not happen cannot be waited for, so the test leaves 300 ms for a
        // late one to show up before it counts again.
        QTest::qWait(300);
        QCOMPARE(versionRequests(), 1);
        QVERIFY(!updateDialog()->property("visible").toBool());
    }

    void everyShortcutOpensItsPageAndComesBack_data()
    {
        QTest::addColumn<QString>("control");
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("title");
        // Each entry names the control, the page it opens and that page's title. Several controls
        // share a page: the formula bank, for example, is reached from a feature card and from a
        // quick chip.
        const QList<std::array<const char*, 3>> rows {
            { "featureCard_studyMaterial", "studyHomeScreen", "Study Material" },
            { "featureCard_formulaBank", "formulaBankScreen", "Formula Bank" },
            { "featureCard_chapterPractice", "practiceHomeScreen", "Chapter-wise Practice" },
            { "featureCard_mockTests", "mockTestListScreen", "Mock Tests" },
            { "featureCard_previousPapers", "previousPapersScreen", "Previous Papers" },
            { "featureCard_dailyAutoPractice", "dailyPracticeScreen", "Daily Auto Practice" },
            { "featureCard_weeklyTest", "weeklyTestListScreen", "Weekly Test" },
            { "featureCard_crashCourse", "crashCourseScreen", "40-Day Crash Course" },
            { "featureCard_leaderboard", "leaderboardScreen", "Monthly Leaderboard" },
            { "featureCard_otherExams", "otherExamsScreen", "Other Competitive Exams" },
            { "quickChip_dailyQuiz", "dailyPracticeScreen", "Daily Auto Practice" },
            { "quickChip_notes", "studyHomeScreen", "Study Material" },
            { "quickChip_crashCourse", "crashCourseScreen", "40-Day Crash Course" },
            { "quickChip_formulas", "formulaBankScreen", "Formula Bank" },
            { "showcaseCard_dailyAuto", "dailyPracticeScreen", "Daily Auto Practice" },
            { "showcaseCard_officialPapers", "previousPapersScreen", "Previous Papers" },
            { "showcaseCard_rankCollege", "rankPredictorScreen", "JEE Rank Predictor" },
            { "showcaseCard_mockSeries", "mockTestListScreen", "Mock Tests" },
            { "openRankPredictorButton", "rankPredictorScreen", "JEE Rank Predictor" },
            { "newsButton", "newsListScreen", "Current Affairs & Updates" },
        };
        // The control's name doubles as the row name, so a failure tells at once which shortcut
        // broke.
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromLatin1(row[0]) << QString::fromLatin1(row[1])
                                  << QString::fromUtf8(row[2]);
    }
    void everyShortcutOpensItsPageAndComesBack()
    {
        QFETCH(QString, control);
        QFETCH(QString, page);
        QFETCH(QString, title);
        // Each row starts where the one before it ended. If a row fails while its page is open,
        // the next one stops here instead of clicking on the wrong page.
        QCOMPARE(m_scene.topName(), QStringLiteral("homeShell"));
        // The search is limited to the home tab, so a control of the same name elsewhere in the
        // shell cannot stand in for the shortcut.
        QQuickItem* shortcut = findInScene<QQuickItem>(m_scene.find(QStringLiteral("homeTab")), control);
        QVERIFY2(shortcut, qPrintable(control));
        QMetaObject::invokeMethod(shortcut, "clicked");
        QTRY_COMPARE(m_scene.topName(), page);
        // The shell and exactly one page above it; a shortcut that pushed its page twice would
        // give 3.
        QCOMPARE(m_scene.depth(), 2);
        QCOMPARE(m_scene.textOf(QStringLiteral("topBarTitle")), title);
        m_scene.click(QStringLiteral("topBarBackButton"));
        QTRY_COMPARE(m_scene.topName(), QStringLiteral("homeShell"));
        QCOMPARE(m_scene.depth(), 1);
    }

    // Signing out and in makes a new shell, which checks again and offers again.
    void aNewShellChecksAgain()
    {
        QMetaObject::invokeMethod(
            findInScene(m_scene.find(QStringLiteral("permanentSidebar")), QStringLiteral("signOutButton")), "clicked");
        signIn();
        // One request came from the first shell and one from the shell made by this sign-in. The
        // offer returns although it was put off earlier.
        QTRY_COMPARE(versionRequests(), 2);
        QTRY_VERIFY(updateDialog() && updateDialog()->property("opened").toBool());
    }
};

QTEST_MAIN(DashboardJourneyTest)
#include "tst_dashboard_journey.moc"

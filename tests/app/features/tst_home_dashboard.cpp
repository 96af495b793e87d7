/*
 * Checks the Home tab in layers: plain figure functions through data tables, then the dashboard
 * and shortcut models driven directly, then the page inside a real scene. The cases share one
 * signed-in student and one process-wide progress holder, so what a case stores stays for the
 * later ones unless it is undone. Models under test get a settable clock or a delayed repository
 * where the moment matters, and signal spies tell whether a change was announced as well as made.
 * The case that expects no results at first has to run before anything stores one.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/user_progress_provider.h"
#include "delayed_jee_repository.h"
#include "features/home/dashboard_figures.h"
#include "features/home/home_dashboard_model.h"
#include "features/home/home_shortcuts_model.h"
#include "page_stack_host.h"
#include "scene_search.h"
#include "settable_clock.h"
#include "student_session.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace TestSupport;

namespace {

// What an administrator switched off for the student in the tests of locked cards.
const QStringList switchedOff { QStringLiteral("mock_tests"), QStringLiteral("crash_course") };

// Hands out the process-wide holder by reference, so each call reaches the same state. The setup
// loads it once; cases that change names, chapters or logs are changing what later cases see.
UserProgressProvider& progress()
{
    return *UserProgressProvider::instance();
}

// The id is built from the score, so 40.0 gives "mock-40" and 45.0 gives "mock-45": two results
// with different scores never share an id.
TestResult scored(double score)
{
    TestResult result;
    result.testId = QStringLiteral("mock-%1").arg(score);
    result.score = score;
    result.totalMarks = 300;
    return result;
}

} // namespace

// The Home tab: its figures as plain functions, its model over the real progress holder and the
// real content files, its shortcuts, and the page in a real scene.
class HomeDashboardTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after the temporary folder, so it is destroyed first, while the folder with its
    // preferences file still exists.
    std::unique_ptr<StudentSession> m_student;

    QString preferencesFile() const { return m_dir.path() + QStringLiteral("/prefs.json"); }

    // Results scored 40 and 45, stored once whichever case runs first.
    static void storeTwoResults()
    {
        // The count guards against storing twice: a second call leaves the two results alone,
        // which keeps the average at (40 + 45) / 2 = 42.5 in whatever case asks. A failed check
        // here returns from this helper only, not from the calling case.
        if (progress().testResultCount() == 0) {
            await(progress().addTestResult(scored(40.0)));
            await(progress().addTestResult(scored(45.0)));
        }
        QCOMPARE(progress().testResultCount(), 2);
    }

private slots:
    // Runs once before all cases. The fixture files are copied first because the locator is then
    // pointed at that folder, and the progress holder is loaded last, when the services stand and
    // a student is signed in.
    void initTestCase()
    {
        copyFixtureAssets(m_dir.path());
        m_student = std::make_unique<StudentSession>(preferencesFile());
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), preferencesFile() });
        m_student->signIn();
        await(progress().load());
    }

    // Each row pairs a moment with an exam day. Only the calendar dates should count: 09:00 and
    // 23:59:59 on 19 January both give one day to 20 January, and one minute past midnight on the
    // 21st already reads "Started".
    void theCountdownCountsCalendarDays_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("examDay");
        QTest::addColumn<QString>("text");
        const QDate main(2027, 1, 20);
        QTest::newRow("the day before") << QDateTime(QDate(2027, 1, 19), QTime(9, 0)) << main << "1 days";
        QTest::newRow("late the day before") << QDateTime(QDate(2027, 1, 19), QTime(23, 59, 59)) << main << "1 days";
        QTest::newRow("the exam day") << QDateTime(QDate(2027, 1, 20), QTime(0, 0)) << main << "0 days";
        QTest::newRow("the day after") << QDateTime(QDate(2027, 1, 21), QTime(0, 1)) << main << "Started";
        // 16 days remain in December after the 15th, plus 20 in January, which makes 36.
        QTest::newRow("weeks ahead") << QDateTime(QDate(2026, 12, 15), QTime(18, 0)) << main << "36 days";
        // Berlin moves its clocks an hour forward on 28 March 2027: the count must not lose a day.
        const QTimeZone berlin("Europe/Berlin");
        // From 27 March to 30 May is 4 + 30 + 30 = 64 dates. Midnight to midnight that span is one
        // hour short of 64 times 24, so dividing elapsed hours by 24 and dropping the rest would
        // give 63.
        QTest::newRow("across a clock change")
            << QDateTime(QDate(2027, 3, 27), QTime(12, 0), berlin) << QDate(2027, 5, 30) << "64 days";
        // The clocks go back on 31 October, so this span holds a 25-hour day. Starting at 23:30
        // also shows that the late hour takes nothing off the count of 2.
        QTest::newRow("across the change back")
            << QDateTime(QDate(2027, 10, 30), QTime(23, 30), berlin) << QDate(2027, 11, 1) << "2 days";
    }
    // Chains the two functions as one: the day count goes straight into the text, so a negative
    // count is what turns into "Started" while 0 still reads "0 days".
    void theCountdownCountsCalendarDays()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, examDay);
        QFETCH(QString, text);
        QCOMPARE(DashboardFigures::countdownText(DashboardFigures::daysUntil(now, examDay)), text);
    }

    void theAverageIsRoundedHalfAwayFromZero_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("average");
        QTest::addColumn<QString>("text");
        // With no results there is nothing to average, so a dash is expected rather than "0",
        // which would look like a real score.
        QTest::newRow("no results") << 0 << 0.0 << "—";
        QTest::newRow("a half up") << 2 << 42.5 << "43";
        QTest::newRow("below a half") << 3 << 42.49 << "42";
        // The sign matters here: rounding a half upwards would turn -2.5 into -2, while rounding
        // away from zero gives -3. Negative averages are therefore part of the accepted input.
        QTest::newRow("a negative half") << 2 << -2.5 << "-3";
        QTest::newRow("whole") << 1 << 180.0 << "180";
    }
    void theAverageIsRoundedHalfAwayFromZero()
    {
        QFETCH(int, count);
        QFETCH(double, average);
        QFETCH(QString, text);
        QCOMPARE(DashboardFigures::averageScoreText(count, average), text);
    }

    // The fraction must stay between 0 and 1, whereas the text reports the raw numbers. 3 of 120
    // gives 0.025; 150 of 120 is cut from 1.25 to 1.0 but still reads "150 / 120 chapters".
    void coverageIsClampedButItsTextIsNot_data()
    {
        QTest::addColumn<int>("revised");
        QTest::addColumn<int>("total");
        QTest::addColumn<double>("fraction");
        QTest::addColumn<QString>("text");
        QTest::newRow("a few") << 3 << 120 << 0.025 << "3 / 120 chapters";
        QTest::newRow("more than all") << 150 << 120 << 1.0 << "150 / 120 chapters";
        // A zero total must give a fraction of 0 instead of a division by zero. This is also the
        // state of the model before its chapters have arrived.
        QTest::newRow("total unknown") << 5 << 0 << 0.0 << "5 / 0 chapters";
        QTest::newRow("none") << 0 << 40 << 0.0 << "0 / 40 chapters";
    }
    void coverageIsClampedButItsTextIsNot()
    {
        QFETCH(int, revised);
        QFETCH(int, total);
        QFETCH(double, fraction);
        QFETCH(QString, text);
        QCOMPARE(DashboardFigures::coverageFraction(revised, total), fraction);
        QCOMPARE(DashboardFigures::coverageText(revised, total), text);
    }

    // The model reads the holder: each change reaches the figures that depend on it.
    void theFiguresFollowTheProgressHolder()
    {
        // The clock and the repository are declared before the model, so they outlive it. The
        // model goes on reading the clock after construction, as the later jump to 21 January
        // shows.
        SettableClock clock(QDateTime(QDate(2027, 1, 19), QTime(8, 0)));
        DelayedJeeRepository slow(ServiceLocator::jeeRepository(), std::chrono::milliseconds(30));
        HomeDashboardModel model(progress(), slow, clock);
        QCOMPARE(model.mainExamCountdown(), QStringLiteral("1 days"));
        // 12 days left in January, then 28, 31 and 30 for the full months and 30 in May: 131 days
        // lead to 30 May 2027.
        QCOMPARE(model.advancedExamCountdown(), QStringLiteral("131 days"));
        clock.set(QDateTime(QDate(2027, 1, 21), QTime(8, 0)));
        QSignalSpy countdown(&model, &HomeDashboardModel::mainExamCountdownChanged);
        // Moving the clock announces nothing by itself here; the model compares the day again when
        // it is asked to, and the spy expects exactly one signal for the change from "1 days" to
        // "Started".
        model.refreshCountdowns();
        QCOMPARE(countdown.count(), 1);
        QCOMPARE(model.mainExamCountdown(), QStringLiteral("Started"));

        QCOMPARE(model.averageScoreText(), QStringLiteral("—"));
        QCOMPARE(model.testsTakenText(), QStringLiteral("0"));
        QSignalSpy average(&model, &HomeDashboardModel::averageScoreTextChanged);
        QSignalSpy taken(&model, &HomeDashboardModel::testsTakenTextChanged);
        storeTwoResults();
        // The average passes through 40 before it reaches 42.5, so at least two changes are seen.
        // The lower bound leaves room for further signals, while the number of tests taken must
        // change exactly twice.
        QVERIFY(average.count() >= 2);
        QCOMPARE(taken.count(), 2);
        QCOMPARE(model.averageScoreText(), QStringLiteral("43"));
        QCOMPARE(model.testsTakenText(), QStringLiteral("2"));

        QSignalSpy greeting(&model, &HomeDashboardModel::greetingChanged);
        await(progress().setDisplayName(QStringLiteral("Ishaan")));
        QCOMPARE(greeting.count(), 1);
        QCOMPARE(model.greeting(), QStringLiteral("Welcome back, Ishaan"));

        QSignalSpy streak(&model, &HomeDashboardModel::streakTextChanged);
        // The same call switches a day on and off. The second call, further down, takes day 3 back
        // out so that the streak does not carry over into other cases.
        await(progress().toggleCrashCourseDay(3));
        QCOMPARE(streak.count(), 1);
        QCOMPARE(model.streakText(), QStringLiteral("1"));
        await(progress().toggleCrashCourseDay(3));

        // The total is 0 until the chapters arrive; the revised count is read at once.
        await(progress().setChapterRevised(QStringLiteral("phy-kin"), true));
        // An id that matches no chapter is still counted as revised, which is why the text says 2
        // here and drops to 1 once this id is taken out again.
        await(progress().setChapterRevised(QStringLiteral("no-such-chapter"), true));
        QSignalSpy fraction(&model, &HomeDashboardModel::coverageFractionChanged);
        // Returns before the chapters are there. The 30 ms delay of the repository keeps that
        // in-between state long enough for the next three checks to see a total of 0.
        model.runLoadChapters();
        QCOMPARE(model.chapterCount(), 0);
        QCOMPARE(model.coverageFraction(), 0.0);
        QCOMPARE(model.coverageText(), QStringLiteral("2 / 0 chapters"));
        QTRY_VERIFY(model.chapterCount() > 0);
        // Marking chapters while the total was 0 left the fraction at 0, and the spy was set
        // afterwards, so the arrival of the chapters accounts for the single change.
        QCOMPARE(fraction.count(), 1);
        const int total = model.chapterCount();
        QCOMPARE(total, int(await(ServiceLocator::jeeRepository().getChapters())->size()));
        QCOMPARE(model.coverageText(), QStringLiteral("2 / %1 chapters").arg(total));
        // The expected value is clamped like the real one, so the check holds even if the fixture
        // has fewer than two chapters.
        QCOMPARE(model.coverageFraction(), std::min(1.0, 2.0 / total));

        await(progress().setChapterRevised(QStringLiteral("no-such-chapter"), false));
        QCOMPARE(fraction.count(), 2);
        QCOMPARE(model.coverageText(), QStringLiteral("1 / %1 chapters").arg(total));
        await(progress().setChapterRevised(QStringLiteral("phy-kin"), false));
    }

    // The count of logged questions due today follows the log, the cards and the day.
    void theDueCountFollowsTheLogTheCardsAndTheDay()
    {
        SettableClock clock(QDateTime(QDate(2026, 3, 2), QTime(8, 0)));
        const QDate today = clock.now().date();
        HomeDashboardModel model(progress(), ServiceLocator::jeeRepository(), clock);
        QSignalSpy count(&model, &HomeDashboardModel::dueReviewCountChanged);
        QSignalSpy text(&model, &HomeDashboardModel::dueReviewsTextChanged);
        QCOMPARE(model.dueReviewsText(), QStringLiteral("Nothing due today"));

        // Three questions added in one call are announced as one change, from 0 to 3. With the
        // review and the removal that follow, the count makes three steps: 3, 1, 0.
        await(progress().addErrorLogQuestions({ "a", "b", "c" }));
        QCOMPARE(model.dueReviewCount(), 3); // logged without cards: due at once
        QCOMPARE(model.dueReviewsText(), QStringLiteral("3 due today"));
        // A wrong answer gives the question a card that is no longer due on the same day, so only
        // "c", which has no card yet, remains due.
        await(progress().reviewAnswers({ { "a", AnswerOutcome::Wrong }, { "b", AnswerOutcome::Wrong } }, today));
        QCOMPARE(model.dueReviewsText(), QStringLiteral("1 due today"));
        await(progress().removeErrorLogQuestion(QStringLiteral("c")));
        QCOMPARE(model.dueReviewCount(), 0);
        QCOMPARE(count.count(), 3);
        QCOMPARE(text.count(), 3);

        // The next morning the two mistakes are back; the page asks again when shown.
        clock.set(clock.now().addDays(1));
        model.refreshCountdowns();
        QCOMPARE(count.count(), 4);
        QCOMPARE(model.dueReviewsText(), QStringLiteral("2 due today"));
        // Empties the log again; the page case later expects "Nothing due today" from the same
        // holder.
        await(progress().removeErrorLogQuestion(QStringLiteral("a")));
        await(progress().removeErrorLogQuestion(QStringLiteral("b")));
    }

    // Titles and pages are parallel lists: the entry at one position of each describes the same
    // row. Several shortcuts may lead to one page, as both mock test entries do.
    void eachShortcutOpensItsPage_data()
    {
        QTest::addColumn<HomeShortcutsModel::Group>("group");
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QList<Navigation::Page>>("pages");
        using N = Navigation;
        QTest::newRow("pictures") << HomeShortcutsModel::Showcase
                                  << QStringList { "Daily & Weekly Auto", "Official Papers", "Rank & College AI",
                                         "Full Mock Series" }
                                  << QList<N::Page> { N::DailyPractice, N::PreviousPapers, N::RankPredictor,
                                         N::MockTests };
        QTest::newRow("quick start") << HomeShortcutsModel::QuickStart
                                     << QStringList { "Daily Quiz", "Notes", "Crash course", "Formulas" }
                                     << QList<N::Page> { N::DailyPractice, N::StudyHome, N::CrashCourse, N::FormulaBank };
        QTest::newRow("features") << HomeShortcutsModel::Features
                                  << QStringList { "Study Material", "Formula Bank", "Chapter-wise Practice",
                                         "Mock Tests", "Previous Papers", "Daily Auto Practice", "Weekly Test",
                                         "40-Day Crash Course", "Monthly Leaderboard", "Other Exams" }
                                  << QList<N::Page> { N::StudyHome, N::FormulaBank, N::ChapterPractice, N::MockTests,
                                         N::PreviousPapers, N::DailyPractice, N::WeeklyTests, N::CrashCourse,
                                         N::Leaderboard, N::OtherExams };
    }
    void eachShortcutOpensItsPage()
    {
        QFETCH(HomeShortcutsModel::Group, group);
        QFETCH(QStringList, titles);
        QFETCH(QList<Navigation::Page>, pages);
        HomeShortcutsModel model;
        // In fatal mode the tester aborts the run as soon as the model breaks a rule of the item
        // model contract, for instance while the group is being switched.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setGroup(group);
        QCOMPARE(column(model, HomeShortcutsModel::TitleRole), titles);

        QSignalSpy pushed(Navigation::instance(), &Navigation::pushRequested);
        for (int row = 0; row < model.rowCount(); ++row)
            model.open(row);
        // One past the last row must be ignored. The count below proves it: an extra push would
        // make the number of signals larger than the number of pages.
        model.open(model.rowCount());
        QCOMPARE(pushed.count(), pages.size());
        for (int row = 0; row < pages.size(); ++row)
            QCOMPARE(pushed.at(row).at(0).value<Navigation::Page>(), pages.at(row));
    }

    void theShowcasePicturesAreShippedFiles()
    {
        HomeShortcutsModel model(*AuthProvider::instance(), sourceDir());
        model.setGroup(HomeShortcutsModel::Showcase);
        for (int row = 0; row < model.rowCount(); ++row) {
            // A URL that is not a local file yields an empty path, for which the existence check
            // is false, so such a picture fails here too.
            const QUrl picture = model.index(row).data(HomeShortcutsModel::PictureRole).toUrl();
            QVERIFY2(QFileInfo::exists(picture.toLocalFile()), qPrintable(picture.toString()));
        }
    }

    // Locks follow the switches of whoever is signed in, row by row, and badges give way to them.
    void switchedOffFeaturesAreLocked()
    {
        // No group is set, so this relies on the ten features being the initial group. "Mock
        // Tests" is row 3 and "40-Day Crash Course" is row 7, the two places where "true" is
        // expected.
        HomeShortcutsModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        m_student->signIn(switchedOff);
        QVERIFY(changes.count() >= 1);
        QCOMPARE(column(model, HomeShortcutsModel::LockedRole),
            (QStringList { "false", "false", "false", "true", "false", "false", "false", "true", "false", "false" }));
        // Signing in without switches must unlock the same living model, and it leaves the shared
        // student unrestricted for the cases after this one.
        m_student->signIn();
        QVERIFY(!column(model, HomeShortcutsModel::LockedRole).contains(QStringLiteral("true")));
    }

    // The limit applies to the grid, not the window. The page takes 32 pixels for its margins, so
    // a window of 672 leaves 640 and four columns, and 671 leaves 639 and two.
    void theGridHasFourColumnsFrom640PixelsAndTwoBelow_data()
    {
        QTest::addColumn<int>("windowWidth");
        QTest::addColumn<int>("columns");
        QTest::newRow("wide") << 1280 << 4;
        QTest::newRow("672: a 640 grid") << 672 << 4;
        QTest::newRow("671: a 639 grid") << 671 << 2;
        QTest::newRow("narrow") << 480 << 2;
    }
    void theGridHasFourColumnsFrom640PixelsAndTwoBelow()
    {
        QFETCH(int, windowWidth);
        QFETCH(int, columns);
        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("HomeDashboardScreen"), { windowWidth, 720 });
        QVERIFY(stack);
        QQuickItem* grid = findInScene<QQuickItem>(stack, QStringLiteral("featureGrid"));
        QVERIFY(grid);
        QTRY_COMPARE(grid->property("columns").toInt(), columns);
        // The grid stops growing at 900: a window of 1280 would leave 1248 but gives 900, while
        // 480 gives 448.
        QCOMPARE(grid->width(), std::min(windowWidth - 32.0, 900.0));
    }

    // The page shows what the model says, and a locked card still opens its page.
    void thePageShowsTheFiguresAndOpensLockedCards()
    {
        storeTwoResults();
        m_student->signIn(switchedOff);
        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("HomeDashboardScreen"));
        QVERIFY(stack);
        QQuickItem* page = stack->property("currentItem").value<QQuickItem*>();
        QCOMPARE(findInScene(findInScene(page, QStringLiteral("averageTile")), QStringLiteral("statValue"))
                     ->property("text")
                     .toString(),
            QStringLiteral("43"));
        QCOMPARE(findInScene(findInScene(page, QStringLiteral("testsTakenTile")), QStringLiteral("statValue"))
                     ->property("text")
                     .toString(),
            QStringLiteral("2"));
        // The chapters load after the page is shown, so the text is polled until it moves away
        // from its starting value.
        QTRY_VERIFY(findInScene(page, QStringLiteral("coverageText"))->property("text").toString()
            != QStringLiteral("0 / 0 chapters"));

        QCOMPARE(findInScene(page, QStringLiteral("dueReviewsText"))->property("text").toString(),
            QStringLiteral("Nothing due today"));
        QMetaObject::invokeMethod(findInScene(page, QStringLiteral("dueReviewsCard")), "clicked");
        QTRY_COMPARE(
            stack->property("currentItem").value<QQuickItem*>()->objectName(), QStringLiteral("dueReviewsScreen"));
        Navigation::instance()->back();
        // Compares the item itself, not just its name: going back must return to the same page,
        // not build a new one.
        QTRY_COMPARE(stack->property("currentItem").value<QQuickItem*>(), page);

        QObject* mockCard = findInScene(page, QStringLiteral("featureCard_mockTests"));
        QVERIFY(mockCard->property("locked").toBool());
        // Emits the signal of the card directly, without a mouse event. The lock does not stop
        // navigation; the page that opens shows the notice instead.
        QMetaObject::invokeMethod(mockCard, "clicked");
        QTRY_VERIFY(
            findInScene(stack->property("currentItem").value<QQuickItem*>(), QStringLiteral("featureGateNotice")));
        m_student->signIn();
    }
};

// The class is declared in a source file, so the generated meta-object code has to be included
// below it; without that the slots could not be found and the link would fail.
QTEST_MAIN(HomeDashboardTest)
#include "tst_home_dashboard.moc"

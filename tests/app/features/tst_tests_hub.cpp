/*
 * Checks how stored results, generated exams and the clock reach the texts, rows and cards a
 * student sees. Most tests build a repository, an exam service and a model on the spot, await a
 * load, then add results to the shared progress store and expect the model to follow. Qt Test runs
 * the slots in the order they are declared, and results stay in the store from one test to the
 * next. Expectations such as an untaken mock test therefore hold only while no earlier slot has
 * scored it. The clock is shared in the same way.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/services/auto_exam_service.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "features/mocktest/components/test_instructions_model.h"
#include "features/mocktest/daily_practice_model.h"
#include "features/mocktest/latest_scores.h"
#include "features/mocktest/mock_test_list_model.h"
#include "features/mocktest/test_texts.h"
#include "features/mocktest/tests_home_model.h"
#include "features/mocktest/weekly_test_list_model.h"
#include "loopback_http_server.h"
#include "page_stack_host.h"
#include "scene_search.h"
#include "settable_clock.h"
#include "student_session.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimeZone>

using namespace TestSupport;

namespace {

// Builds a minimal result. The id joins test and score, so 80 and 120 for m1 become "m180" and
// "m1120", while the same score twice for one test would give the same id. All results carry the
// same date, so in these tests "latest" is decided by the order in which results are added or
// listed, not by the date.
TestResult result(const QString& testId, double score, double totalMarks = 300)
{
    TestResult made;
    made.id = testId + QString::number(score);
    made.testId = testId;
    made.testTitle = testId;
    made.dateTaken = { QDateTime(QDate(2026, 3, 7), QTime(10, 0)), 0 };
    made.score = score;
    made.totalMarks = totalMarks;
    return made;
}

// Finds the role number by its name, the way a QML delegate addresses it. QHash::key() returns 0
// for a name it doesn't hold, which is Qt::DisplayRole, so a misspelt role reads another value
// instead of stopping the test.
QString textAt(const QAbstractItemModel& model, int row, const QByteArray& role)
{
    return model.data(model.index(row, 0), model.roleNames().key(role)).toString();
}

// A variant of another type yields a default-constructed InstructionsContent, so a test for "no
// instructions" has to look at the QVariant itself.
InstructionsContent contentOf(const QVariant& value)
{
    return value.value<InstructionsContent>();
}

} // namespace

// The tests hub, the mock and weekly lists and daily practice, through their models over real
// files, a real progress store and a fixed clock.
class TestsHubTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Created in initTestCase, because the preferences path it needs exists only then. Declared
    // after m_dir, so it is destroyed before the directory is removed.
    std::unique_ptr<StudentSession> m_student;
    // Shared by the tests: a time set in one stays for those after it. The weekly test runs before
    // any call to set() and relies on the initial time falling in the week of 7 March 2026.
    SettableClock m_clock;
    // The application's single provider, not owned here and null until initTestCase has run.
    UserProgressProvider* m_progress = nullptr;

    // Waits for the store to finish, so a test can check its models on the very next line.
    void addResult(const TestResult& made) { await(m_progress->addTestResult(made)); }

private slots:
    // Runs once before all tests, and its order matters: the assets and the service locator must
    // be in place before the student signs in and the provider is fetched and loaded. Locator and
    // student session share one preferences file.
    void initTestCase()
    {
        copyFixtureAssets(m_dir.path());
        AppStartup::initialisePlatform();
        const QString preferences = m_dir.path() + QStringLiteral("/prefs.json");
        ServiceLocator::init({ m_dir.path(), preferences });
        m_student = std::make_unique<StudentSession>(preferences);
        m_student->signIn();
        m_progress = UserProgressProvider::instance();
        await(m_progress->load());
    }

    void texts_data()
    {
        QTest::addColumn<QString>("actual");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no attempts") << TestTexts::attemptsSoFar(0) << "0 attempt(s) so far";
        QTest::newRow("never taken") << TestTexts::scoreBadge(std::nullopt) << "FREE";
        QTest::newRow("taken") << TestTexts::scoreBadge(120.0) << "SCORE 120";
        // A negative total is a real score; only a missing optional means the test was never
        // taken.
        QTest::newRow("negative") << TestTexts::scoreBadge(-6.0) << "SCORE -6";
        // In a Qt label, where a single ampersand marks a shortcut key, the doubled one shows as
        // one plain "&".
        QTest::newRow("start label") << TestTexts::testActionLabel(false) << "View && Start";
        QTest::newRow("retake label") << TestTexts::testActionLabel(true) << "Retake Test";
        QTest::newRow("weekly line") << TestTexts::weeklyAutoLine(30, 60, std::nullopt)
                                     << "30 Qs (PCM) · 60 min · Auto-refreshes every Monday";
        QTest::newRow("weekly line scored") << TestTexts::weeklyAutoLine(30, 60, 72.0)
                                            << "30 Qs (PCM) · 60 min · Auto-refreshes every Monday · Score 72";
        QTest::newRow("weekly start") << TestTexts::weeklyAutoActionLabel(false) << "Start This Week's Auto Test";
        QTest::newRow("weekly retake") << TestTexts::weeklyAutoActionLabel(true) << "Retake Auto Test";
        QTest::newRow("today line") << TestTexts::todayLine(15, 30)
                                    << "15 MCQs across Physics, Chemistry & Maths · 30 min · Fresh set every day";
        // Without a score the line is empty, not a score of zero.
        QTest::newRow("today unscored") << TestTexts::todayScoreLine(15, std::nullopt) << "";
        // The maximum is four marks a question: 15 × 4 = 60.
        QTest::newRow("today scored") << TestTexts::todayScoreLine(15, 44.0) << "Completed today · Score 44 / 60";
        QTest::newRow("today start") << TestTexts::todayActionLabel(false) << "Start Today's Practice";
        QTest::newRow("today retake") << TestTexts::todayActionLabel(true) << "Retake Today\u2019s Set";
        QTest::newRow("past day") << TestTexts::pastDayLine(15, 30, std::nullopt) << "15 Qs · 30 min";
        QTest::newRow("past day scored") << TestTexts::pastDayLine(15, 30, 21.0) << "15 Qs · 30 min · Score 21";
    }
    void texts()
    {
        QFETCH(QString, actual);
        QFETCH(QString, expected);
        QCOMPARE(actual, expected);
    }

    void nextRefreshCountsRealTimeToTheNextLocalMidnight_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("expected");
        // A zone with daylight saving, so that the rows below can cover days of 23 and 25 hours
        // whatever zone the machine is in.
        const QTimeZone london("Europe/London");
        QTest::newRow("22:15") << QDateTime(QDate(2026, 3, 7), QTime(22, 15), london) << "Next auto set in 1h 45m";
        // Thirty seconds are left; the label cuts down to whole minutes and does not round up to
        // 1m.
        QTest::newRow("23:59:30") << QDateTime(QDate(2026, 3, 7), QTime(23, 59, 30), london) << "Next auto set in 0h 0m";
        // Exactly at midnight the count runs to the next one, a full day away, and doesn't show
        // zero.
        QTest::newRow("midnight") << QDateTime(QDate(2026, 3, 7), QTime(0, 0), london) << "Next auto set in 24h 0m";
        // Clocks go forward at 01:00 on 29 March and back at 02:00 on 25 October.
        QTest::newRow("short day") << QDateTime(QDate(2026, 3, 29), QTime(0, 30), london) << "Next auto set in 22h 30m";
        // The day has 25 hours and half an hour is gone, which leaves 24h 30m. The short day above
        // works the same way: 23h less 30m is 22h 30m. Subtracting clock times alone would give
        // 23h 30m for both.
        QTest::newRow("long day") << QDateTime(QDate(2026, 10, 25), QTime(0, 30), london) << "Next auto set in 24h 30m";
        // Midnight comes an hour before the clocks change, so this evening counts like any other.
        QTest::newRow("evening before the change")
            << QDateTime(QDate(2026, 3, 28), QTime(22, 15), london) << "Next auto set in 1h 45m";
    }
    void nextRefreshCountsRealTimeToTheNextLocalMidnight()
    {
        QFETCH(QDateTime, now);
        QFETCH(QString, expected);
        // A QDateTime in an unknown zone is invalid, so a machine without the zone data stops here
        // and not at a puzzling label.
        QVERIFY(now.isValid());
        QCOMPARE(TestTexts::nextRefreshLabel(now), expected);
    }

    void theLatestAttemptCountsNotTheBest()
    {
        // Newest first, as the provider keeps them.
        const std::vector<TestResult> results { result("m1", 80), result("w1", -4), result("m1", 120) };
        // The first entry met for a test must win. Overwriting while walking the list would leave
        // 120 for m1, and so would keeping the highest.
        const QHash<QString, double> scores = latestScores(results);
        QCOMPARE(scores.size(), 2);
        QCOMPARE(scores.value("m1"), 80.0);
        QCOMPARE(scores.value("w1"), -4.0);
        // A test without a result gives no value, which the texts tell apart from a score of 0.
        QCOMPARE(latestScoreOf(scores, "m2"), std::nullopt);
    }

    void theMockListFollowsEveryNewResult()
    {
        LocalJeeRepository repository(m_dir.path());
        MockTestListModel mocks(repository, *m_progress);
        // Watches the model for its whole life and aborts the run as soon as a signal or index
        // breaks the item model contract, also during later updates.
        QAbstractItemModelTester tester(mocks.tests(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        QCOMPARE(mocks.loadState()->status(), LoadState::Loading);
        await(mocks.load());
        QVERIFY(mocks.loadState()->ready());
        TestListModel& tests = *mocks.tests();
        QCOMPARE(tests.rowCount(), 1);
        QCOMPARE(textAt(tests, 0, "title"), "Mock 1");
        QCOMPARE(textAt(tests, 0, "examType"), "JEE Main");
        // Holds because no earlier test has stored a result for m1; a test that does so must stay
        // below this one.
        QCOMPARE(textAt(tests, 0, "badge"), "FREE");
        QCOMPARE(textAt(tests, 0, "actionLabel"), "View && Start");
        QCOMPARE(textAt(tests, 0, "duration"), "180 min");
        QCOMPARE(textAt(tests, 0, "questionCount"), "7 Qs"); // duplicates counted

        QSignalSpy changes(&tests, &QAbstractItemModel::dataChanged);
        addResult(result("another-test", 10));
        // A result for a test outside the list must not cause a row to be announced as changed.
        QCOMPARE(changes.count(), 0);
        addResult(result("m1", 120));
        QCOMPARE(changes.count(), 1);
        QCOMPARE(textAt(tests, 0, "badge"), "SCORE 120");
        QCOMPARE(textAt(tests, 0, "actionLabel"), "Retake Test");
        // The newer attempt is lower, and the badge still drops from 120 to 80.
        addResult(result("m1", 80));
        QCOMPARE(textAt(tests, 0, "badge"), "SCORE 80");

        const InstructionsContent content = contentOf(tests.instructions(0));
        QCOMPARE(content.id, "m1");
        QCOMPARE(content.subtitle, "JEE Main");
        QCOMPARE(content.durationMinutes, 180);
        QCOMPARE(content.sections.size(), std::size_t(3));
        QVERIFY(content.showAdOnComplete);
        // The list has one row, so index 1 is just past the end and yields an invalid variant.
        QVERIFY(!tests.instructions(1).isValid());
    }

    void aBrokenFileShowsItsFailureUntilTriedAgain()
    {
        // Uses its own copy of the assets, since the file is damaged on purpose and the other
        // tests read m_dir.
        QTemporaryDir root;
        copyFixtureAssets(root.path());
        const QString file = root.path() + QStringLiteral("/assets/data/mock_tests.json");
        const QByteArray good = readAll(file);
        // Cut off inside the first object, so it can't be parsed as JSON.
        writeAll(file, "[{\"id\": ");
        LocalJeeRepository repository(root.path());
        MockTestListModel mocks(repository, *m_progress);
        await(mocks.load());
        QCOMPARE(mocks.loadState()->status(), LoadState::Failed);
        QVERIFY2(mocks.loadState()->errorText().contains("mock_tests.json"), qPrintable(mocks.loadState()->errorText()));
        QCOMPARE(mocks.tests()->rowCount(), 0);

        writeAll(file, good);
        // The same model and repository load again, so neither may hold on to the earlier failure;
        // the error text must go and the row must appear.
        await(mocks.load());
        QVERIFY(mocks.loadState()->ready());
        QVERIFY(mocks.loadState()->errorText().isEmpty());
        QCOMPARE(mocks.tests()->rowCount(), 1);
    }

    void theWeeklyListPutsThisWeeksTestAboveTheArchive()
    {
        LocalJeeRepository repository(m_dir.path());
        // No server can answer at this origin, so the load has to succeed with an exam made
        // locally, under a dated id.
        AutoExamService exams(repository, m_clock, unreachableOrigin());
        WeeklyTestListModel weekly(repository, exams, *m_progress);
        QAbstractItemModelTester tester(weekly.archive(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        await(weekly.load());
        QVERIFY(weekly.loadState()->ready());
        AutoExamCard& card = *weekly.thisWeek();
        QCOMPARE(card.exam().id, "auto-weekly-2026-W10"); // Saturday 7 March 2026
        QCOMPARE(card.title(), "Weekly Auto Test — Week 10");
        // ISO week 10 of 2026, from Monday to Sunday around 7 March.
        QCOMPARE(card.scheduleLabel(), "2 Mar – 8 Mar 2026");
        // The count comes from the exam itself, so the expected line follows whatever the fixture
        // questions yield.
        const QString line
            = QStringLiteral("%1 Qs (PCM) · 60 min · Auto-refreshes every Monday").arg(card.exam().totalQuestions());
        QCOMPARE(card.line(), line);
        QCOMPARE(card.actionLabel(), "Start This Week's Auto Test");
        QCOMPARE(weekly.archive()->rowCount(), 1);
        QCOMPARE(textAt(*weekly.archive(), 0, "testId"), "w1");
        QVERIFY(contentOf(card.instructions()).showAdOnComplete);

        QSignalSpy lines(&card, &AutoExamCard::lineChanged);
        addResult(result(card.exam().id, 52));
        QCOMPARE(lines.count(), 1);
        QCOMPARE(card.line(), line + " · Score 52");
        QCOMPARE(card.actionLabel(), "Retake Auto Test");
        // Scoring this week's exam leaves the archived test w1 untaken.
        QCOMPARE(textAt(*weekly.archive(), 0, "badge"), "FREE");
    }

    void aServedWeeklyTestWithoutIdIsScoredUnderAutoServer()
    {
        LoopbackHttpServer server;
        server.route("GET", "/api/exams/weekly",
            CannedReply::json(
                200, R"({"sections":[{"subjectId":"physics","subjectName":"Physics","questionIds":["a","b"]}]})"));
        // Stored before the model exists, so the score must be picked up from results already
        // there, not only from a later change.
        addResult(result("auto-server", 8));
        LocalJeeRepository repository(m_dir.path());
        AutoExamService exams(repository, m_clock, server.origin());
        WeeklyTestListModel weekly(repository, exams, *m_progress);
        await(weekly.load());
        QCOMPARE(weekly.thisWeek()->exam().id, "auto-server");
        // The reply names no duration; two questions at two minutes each make 4 min.
        QCOMPARE(weekly.thisWeek()->line(), "2 Qs (PCM) · 4 min · Auto-refreshes every Monday · Score 8");
    }

    void theHubCountsAttemptsAndOpensEachPage()
    {
        TestsHomeModel hub(*AuthProvider::instance(), *m_progress);
        QAbstractItemModelTester tester(&hub, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QCOMPARE(hub.rowCount(), 5);
        const QStringList titles { "Daily Auto Practice", "Mock Tests", "Weekly Test", "Practice Papers",
            "My Test History" };
        for (int row = 0; row < hub.rowCount(); ++row) {
            QCOMPARE(textAt(hub, row, "title"), titles[row]);
            QVERIFY(!hub.data(hub.index(row), hub.roleNames().key("locked")).toBool()); // nobody signed in
        }
        // Earlier tests have already added results, so only the step from this count to the next
        // is checked.
        const int before = m_progress->testResultCount();
        QCOMPARE(textAt(hub, 4, "subtitle"), QStringLiteral("%1 attempt(s) so far").arg(before));
        QSignalSpy changes(&hub, &QAbstractItemModel::dataChanged);
        addResult(result("m1", 12));
        // Only the history row shows the count, so one change, for row 4, is expected.
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).toModelIndex().row(), 4);
        QCOMPARE(textAt(hub, 4, "subtitle"), QStringLiteral("%1 attempt(s) so far").arg(before + 1));

        QSignalSpy pushes(Navigation::instance(), &Navigation::pushRequested);
        for (int row = 0; row < hub.rowCount(); ++row)
            hub.open(row);
        // Row 5 is past the last one and must request no page, which keeps the total at five
        // pushes.
        hub.open(5);
        QCOMPARE(pushes.count(), 5);
        const QList<Navigation::Page> pages { Navigation::DailyPractice, Navigation::MockTests, Navigation::WeeklyTests,
            Navigation::PreviousPapers, Navigation::TestHistory };
        for (int row = 0; row < pages.size(); ++row)
            QCOMPARE(pushes.at(row).at(0).value<Navigation::Page>(), pages[row]);
    }

    void dailyPracticeShowsTodayAndTheSixDaysBefore()
    {
        LocalJeeRepository repository(m_dir.path());
        AutoExamService exams(repository, m_clock, unreachableOrigin());
        // Late in the evening, an hour and three quarters before midnight, which the refresh label
        // below must show. The time stays set for the tests that follow.
        m_clock.set(QDateTime(QDate(2026, 3, 7), QTime(22, 15)));
        DailyPracticeModel daily(exams, *m_progress, m_clock);
        QAbstractItemModelTester tester(daily.pastDays(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        await(daily.load());
        QVERIFY(daily.loadState()->ready());
        AutoExamCard& today = *daily.today();
        QCOMPARE(today.exam().id, "auto-daily-2026-03-07");
        QCOMPARE(today.title(), "Daily Auto Practice — 7 Mar 2026");
        QCOMPARE(today.scoreLine(), "");
        QCOMPARE(today.actionLabel(), "Start Today's Practice");
        QVERIFY(!contentOf(today.instructions()).showAdOnComplete);
        QCOMPARE(daily.nextRefreshLabel(), "Next auto set in 1h 45m");

        PastDailyModel& past = *daily.pastDays();
        QCOMPARE(past.rowCount(), 6);
        QCOMPARE(textAt(past, 0, "scheduleLabel"), "6 Mar 2026");
        // Six days back from 7 March; the newest day comes first and today is not in the list.
        QCOMPARE(textAt(past, 5, "scheduleLabel"), "1 Mar 2026");
        const int questions = today.exam().totalQuestions();
        QCOMPARE(textAt(past, 0, "line"), QStringLiteral("%1 Qs · 30 min").arg(questions));

        addResult(result(today.exam().id, 44));
        // Four marks a question again, worked out from the exam's real size.
        QCOMPARE(today.scoreLine(), QStringLiteral("Completed today · Score 44 / %1").arg(4 * questions));
        QCOMPARE(today.actionLabel(), "Retake Today\u2019s Set");
        // Row 1 is 5 March. Scoring it must change that row alone, so row 0 is checked as still
        // unattempted.
        addResult(result(textAt(past, 1, "examId"), 9));
        QCOMPARE(textAt(past, 1, "line"), QStringLiteral("%1 Qs · 30 min · Score 9").arg(questions));
        QVERIFY(past.data(past.index(1), past.roleNames().key("attempted")).toBool());
        QVERIFY(!past.data(past.index(0), past.roleNames().key("attempted")).toBool());
        QVERIFY(!contentOf(past.instructions(1)).showAdOnComplete);
    }

    void theWeakChapterSwitchIsOfferedOnlyWithAnErrorLog()
    {
        LocalJeeRepository repository(m_dir.path());
        AutoExamService exams(repository, m_clock, unreachableOrigin());
        DailyPracticeModel daily(exams, *m_progress, m_clock);
        // The store is shared, so the error log is emptied first to give a known start.
        for (const QString& id : m_progress->errorLogQuestionIds())
            await(m_progress->removeErrorLogQuestion(id));
        QVERIFY(!daily.weakSwitchOffered());
        QSignalSpy offers(&daily, &DailyPracticeModel::weakSwitchOfferedChanged);
        await(m_progress->addErrorLogQuestions({ "a" }));
        QVERIFY(daily.weakSwitchOffered());
        daily.setWeakChaptersOnly(true);
        await(m_progress->removeErrorLogQuestion("a"));
        QVERIFY(!daily.weakSwitchOffered());
        QVERIFY(daily.weakChaptersOnly()); // kept, and ignored by the generator
        // One change when the first question is logged and one when the last is removed. The spy
        // was attached after the clearing, so that isn't counted.
        QCOMPARE(offers.count(), 2);
    }

    void anInstantExamHoldsGeneratingUntilItsQuizHasGone()
    {
        // The shipped bank is large enough for ten questions a subject.
        LocalJeeRepository repository(sourceDir());
        AutoExamService exams(repository, m_clock, unreachableOrigin());
        DailyPracticeModel daily(exams, *m_progress, m_clock);
        daily.setSelectedCount(30);
        QSignalSpy quizzes(&daily, &DailyPracticeModel::quizReady);
        await(daily.generateAndStartCustom());
        QCOMPARE(quizzes.count(), 1);
        // Handing over the quiz doesn't end the generating state; it lasts until the session is
        // closed.
        QVERIFY(daily.generating());
        auto* session = quizzes.first().at(0).value<QuizSessionModel*>();
        QCOMPARE(session->questionCount(), 30);
        // Two minutes a question: 30 questions give 60 minutes, here in seconds.
        QCOMPARE(session->remainingSeconds(), 60 * 60);
        QCOMPARE(session->title(), "Instant Auto Practice (30 Qs)");

        await(daily.generateAndStartCustom()); // a second cannot start meanwhile
        QCOMPARE(quizzes.count(), 1);

        // Closing releases the model at once, before the session is destroyed. The test then
        // deletes the session it received.
        session->close();
        QVERIFY(!daily.generating());
        delete session;
    }

    void theListPagesShowTheirCards_data()
    {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QStringList>("names");
        QTest::newRow("mock tests") << "MockTestListScreen" << QStringList { "testCard_m1", "startButton_m1" };
        QTest::newRow("weekly tests") << "WeeklyTestListScreen"
                                      << QStringList { "thisWeekCard", "heroStartButton", "testCard_w1" };
        // The page runs on the system clock.
        const QString yesterday = QDate::currentDate().addDays(-1).toString(Qt::ISODate);
        // Past days start with yesterday, and the card's name ends in that day's exam id, built
        // from the ISO date.
        QTest::newRow("daily practice") << "DailyPracticeScreen"
                                        << QStringList { "todayHeroCard", "prepareInstantButton",
                                               "pastDay_auto-daily-" + yesterday };
    }
    void theListPagesShowTheirCards()
    {
        QFETCH(QString, page);
        QFETCH(QStringList, names);
        // Declared before the loop and kept to the end, because the items searched for live in
        // this view.
        QQuickView view;
        QQuickItem* stack = showPageStack(view, page);
        QVERIFY(stack);
        // Pages fill in once their data has loaded, so each name is looked for repeatedly until it
        // appears or the wait runs out.
        for (const QString& name : names)
            QTRY_VERIFY2(findInScene<QQuickItem>(stack, name), qPrintable(name));
    }

    void anEmptyInstantExamOpensNothing()
    {
        QTemporaryDir empty;
        copyFixtureAssets(empty.path());
        // An empty array is valid JSON, so loading succeeds and there is simply no maths question
        // to choose. With maths as the selected subject the exam ends up empty.
        writeAll(empty.path() + QStringLiteral("/assets/data/questions_maths.json"), "[]");
        LocalJeeRepository repository(empty.path());
        AutoExamService exams(repository, m_clock, unreachableOrigin());
        DailyPracticeModel daily(exams, *m_progress, m_clock);
        daily.setSelectedSubject("maths");
        QSignalSpy quizzes(&daily, &DailyPracticeModel::quizReady);
        QSignalSpy messages(&daily, &DailyPracticeModel::message);
        await(daily.generateAndStartCustom());
        QCOMPARE(quizzes.count(), 0);
        QCOMPARE(messages.count(), 0);
        // Without a quiz there is no session whose closing could end the generating state, so the
        // model must leave it by itself or no further exam could start.
        QVERIFY(!daily.generating());
    }
};

// Supplies main() with the application object that the QQuickView pages need. The moc file is
// included below because a Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestsHubTest)
#include "tst_tests_hub.moc"

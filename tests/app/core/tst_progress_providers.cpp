/*
 * Runs the progress and theme providers against a real preferences file in a temporary directory.
 * Before each test, init makes a new store and repository over a file that does not exist yet; a
 * test then builds a provider on them, usually awaits its load, and checks getters, signals or
 * stored values. Stored values are mostly read through a second store, opened after the first has
 * finished writing, so a value held only in memory cannot pass. The repository wrapper counts one
 * read and can delay another, which makes repeated loads and overlapping calls observable.
 */
#include "core/providers/theme_provider.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "forwarding_progress_repository.h"
#include "test_support.h"

#include <QCoroTimer>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>

using namespace TestSupport;

namespace {

// The real store, with the loads counted and the last read slowed down on request.
class ObservedRepository final : public ForwardingProgressRepository {
public:
    // Base classes are constructed before members, so the base may only bind this reference and
    // must not call through it until m_local exists.
    explicit ObservedRepository(std::shared_ptr<PreferencesStore> store)
        : ForwardingProgressRepository(m_local) // keeps the reference; the member is made next
        , m_local(std::move(store))
    {
    }

    int displayNameReads = 0;
    // Zero means no delay. A test must set it before it calls load.
    std::chrono::milliseconds testResultsDelay { 0 };

    // With a delay set, the coroutine suspends on a timer and the event loop keeps running, so
    // other calls can start in the middle of a load. The timer lives in the coroutine frame and so
    // survives the suspension.
    QCoro::Task<std::vector<TestResult>> getTestResults() override
    {
        if (testResultsDelay.count() > 0) {
            QTimer timer;
            timer.setSingleShot(true);
            timer.start(testResultsDelay);
            co_await timer;
        }
        co_return co_await m_inner.getTestResults();
    }
    // Not a coroutine itself: it counts at the moment of the call, then hands on the inner task.
    QCoro::Task<QString> getDisplayName() override
    {
        ++displayNameReads;
        return m_inner.getDisplayName();
    }

private:
    LocalUserProgressRepository m_local;
};

// The id is built from the score, so 12.5 gives r12.5 and two results with equal scores would
// share an id. Use different scores within one test.
TestResult resultScoring(double score, const QDateTime& taken)
{
    TestResult result;
    result.id = QStringLiteral("r%1").arg(score);
    result.testId = QStringLiteral("t");
    result.testTitle = QStringLiteral("T");
    result.dateTaken = { taken, 0 };
    result.score = score;
    result.totalMarks = 300.0;
    return result;
}

} // namespace

class ProgressProvidersTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Members are destroyed in reverse order: the repository, then the store, then the directory.
    // Keep this order, so that the directory still exists while the store finishes.
    std::shared_ptr<PreferencesStore> m_store;
    std::unique_ptr<ObservedRepository> m_repository;

    QString path() const { return m_dir.path() + QStringLiteral("/shared_preferences.json"); }

    // A second store over the same file, as the next start of the app would see it.
    std::shared_ptr<PreferencesStore> reopened()
    {
        // Without this wait the second store could read the file before the latest change is in
        // it.
        m_store->waitForWrites();
        auto store = std::make_shared<PreferencesStore>(path());
        await(store->open());
        return store;
    }

private slots:
    // Qt Test calls this before every test function and every data row, so no row sees what an
    // earlier one stored.
    void init()
    {
        // The repository was given a share of the store, so it goes first; otherwise the reset
        // below might not release the last reference.
        m_repository.reset();
        m_store.reset(); // its last writes land before the file goes
        QFile::remove(path());
        m_store = std::make_shared<PreferencesStore>(path());
        m_repository = std::make_unique<ObservedRepository>(m_store);
    }

    // The getters must give usable values without a load, since a view can read them before the
    // load is done.
    void beforeTheLoadTheDefaultsShow()
    {
        UserProgressProvider provider(*m_repository);
        QCOMPARE(provider.displayName(), QStringLiteral("Aspirant"));
        QCOMPARE(provider.streakDays(), 0);
        QCOMPARE(provider.averageScore(), 0.0);
    }

    void theLoadRunsOnceAndNotifiesOnce()
    {
        await(m_store->open());
        m_store->setString(QStringLiteral("progress.display_name"), QStringLiteral("Kiran"));
        m_store->setStringList(QStringLiteral("progress.crash_course_done_days"), { "1", "2" });
        // A record that cannot be parsed must not fail the load; it is left out, and testResults
        // is empty at the end.
        m_store->setStringList(QStringLiteral("progress.test_results"), { QStringLiteral("broken record") });

        UserProgressProvider provider(*m_repository);
        QSignalSpy changes(&provider, &UserProgressProvider::displayNameChanged);
        // The second call arrives before the first is awaited and the third after both are done.
        // All three must complete, yet share one read and one notification.
        auto first = provider.load();
        auto second = provider.load();
        // Awaited in reverse order, so the second task must finish by itself without anyone having
        // awaited the first.
        await(std::move(second));
        await(std::move(first));
        await(provider.load());
        QCOMPARE(m_repository->displayNameReads, 1);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(provider.displayName(), QStringLiteral("Kiran"));
        // The streak is the number of finished days, here the two entries 1 and 2.
        QCOMPARE(provider.streakDays(), 2);
        QVERIFY(provider.testResults().empty());
    }

    void aStoreThatCannotOpenEndsTheLoadWithItsNotification()
    {
        writeAll(path(), "{corrupt");
        UserProgressProvider provider(*m_repository);
        QSignalSpy changes(&provider, &UserProgressProvider::displayNameChanged);
        // The load reports its error and still emits the change signal once, so whoever waits for
        // that signal is not left hanging.
        QVERIFY(failsWith(provider.load(), QStringLiteral("not valid JSON")));
        QCOMPARE(changes.count(), 1);
        // A change after the failed load fails with the same error instead of starting from empty
        // data. The comparison below shows that the unreadable file keeps its bytes.
        QVERIFY(failsWith(provider.setDisplayName(QStringLiteral("x")), QStringLiteral("not valid JSON")));
        QCOMPARE(readAll(path()), QByteArray("{corrupt"));
    }

    void averageScoreIsNotRounded()
    {
        UserProgressProvider provider(*m_repository);
        await(provider.load());
        const QDateTime now = QDateTime::currentDateTime();
        for (double score : { 40.0, -5.0, 12.5 })
            await(provider.addTestResult(resultScoring(score, now)));
        // 40 - 5 + 12.5 is 47.5, and a third of that is 15.8333. The negative score counts in full
        // and is not raised to zero.
        QCOMPARE(provider.averageScore(), 15.833333333333334);
    }

    void aNewResultGoesFirstWhateverItsDate()
    {
        UserProgressProvider provider(*m_repository);
        await(provider.load());
        const QDateTime now = QDateTime::currentDateTime();
        await(provider.addTestResult(resultScoring(10, now)));
        // Dated three days before the first result but added after it: the list follows the order
        // of adding, newest addition in front, and is not sorted by date.
        await(provider.addTestResult(resultScoring(20, now.addDays(-3))));
        QCOMPARE(provider.testResults().front().score, 20.0);
        QCOMPARE(provider.testResultCount(), 2);
    }

    void everyChangeNotifiesOnce_data()
    {
        // The number selects a case in the switch of the test function, so rows and cases must be
        // changed together.
        QTest::addColumn<int>("operation");
        QTest::addColumn<int>("notifications");
        QTest::addColumn<QByteArray>("property"); // whose signal announces the change
        // An empty addition is silent, while removing an id that is not there still notifies, as
        // the next row shows.
        QTest::newRow("empty error-log addition") << 0 << 0 << QByteArray("errorLogQuestionIds");
        QTest::newRow("removing an absent error-log id") << 1 << 1 << QByteArray("errorLogQuestionIds");
        QTest::newRow("bookmark") << 2 << 1 << QByteArray("bookmarkedQuestionIds");
        QTest::newRow("revised chapter") << 3 << 1 << QByteArray("revisedChapterIds");
        QTest::newRow("favourite formula") << 4 << 1 << QByteArray("favoriteFormulaIds");
        QTest::newRow("crash-course day") << 5 << 1 << QByteArray("streakDays");
        QTest::newRow("test result") << 6 << 1 << QByteArray("averageScore");
    }

    void everyChangeNotifiesOnce()
    {
        QFETCH(int, operation);
        QFETCH(int, notifications);
        QFETCH(QByteArray, property);
        UserProgressProvider provider(*m_repository);
        await(provider.load());
        // Each property's own signal, and no other property's.
        const QMetaObject* meta = provider.metaObject();
        // The spies are made after the load, so its own notifications are not counted.
        std::vector<std::pair<QByteArray, std::unique_ptr<QSignalSpy>>> spies;
        // Starting at propertyOffset leaves out properties inherited from QObject, such as
        // objectName. A property added to the provider is watched without a change here.
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty candidate = meta->property(i);
            spies.emplace_back(candidate.name(), std::make_unique<QSignalSpy>(&provider, candidate.notifySignal()));
        }
        switch (operation) {
        case 0:
            await(provider.addErrorLogQuestions({}));
            break;
        case 1:
            await(provider.removeErrorLogQuestion(QStringLiteral("absent")));
            break;
        case 2:
            await(provider.toggleBookmark(QStringLiteral("q")));
            break;
        case 3:
            await(provider.setChapterRevised(QStringLiteral("c"), true));
            break;
        case 4:
            await(provider.toggleFavoriteFormula(QStringLiteral("f")));
            break;
        case 5:
            await(provider.toggleCrashCourseDay(3));
            break;
        case 6:
            await(provider.addTestResult(resultScoring(12, QDateTime::currentDateTime())));
            break;
        }
        // The figure derived from the same list moves with it, and nothing else does.
        static const QHash<QByteArray, QByteArray> alsoMoves { { "streakDays", "crashCourseDoneDays" },
            { "averageScore", "testResultCount" } };
        for (const auto& [name, spy] : spies) {
            // Adding a test result, for instance, must move averageScore and testResultCount once
            // each and leave the rest at zero. A new property that shares a signal with one of
            // these needs an entry in alsoMoves.
            const bool moves = name == property || name == alsoMoves.value(property);
            QVERIFY2(spy->count() == (moves ? notifications : 0), name.constData());
        }
    }

    void changesReachTheStore()
    {
        UserProgressProvider provider(*m_repository);
        await(provider.load());
        await(provider.toggleBookmark(QStringLiteral("q1")));
        await(provider.addErrorLogQuestions({ QStringLiteral("q2"), QStringLiteral("q3") }));
        await(provider.setChapterRevised(QStringLiteral("c1"), true));
        // Three different kinds of change are made before the one reopening, so a write that
        // replaced an earlier one would show up here.
        const auto store = reopened();
        QCOMPARE(store->getStringList(QStringLiteral("progress.bookmarked_question_ids")), QStringList { "q1" });
        QCOMPARE(store->getStringList(QStringLiteral("progress.error_log_question_ids")), QStringList({ "q2", "q3" }));
        QCOMPARE(store->getStringList(QStringLiteral("progress.revised_chapter_ids")), QStringList { "c1" });
    }

    // The holder keeps cards only for logged questions: answers to others are passed over, a
    // removal drops the card, and a logged question without a card is due.
    void reviewCardsFollowTheErrorLog()
    {
        const QDate today(2026, 3, 2);
        UserProgressProvider provider(*m_repository);
        await(provider.load());
        await(provider.addErrorLogQuestions({ "old", "w" }));
        // Created after the two questions are logged, so it counts only what the answers and the
        // removal cause.
        QSignalSpy changes(&provider, &UserProgressProvider::reviewScheduleChanged);
        await(provider.reviewAnswers(
            { { "w", AnswerOutcome::Wrong }, { "n", AnswerOutcome::Correct }, { "old", AnswerOutcome::Unattempted } },
            today));
        // The three answers go in as one batch and give a single signal, not one for each answer.
        QCOMPARE(changes.count(), 1);
        // The last field is the day the card falls due: the wrong answer brings w back tomorrow.
        const ReviewCard missed { 0, 1, 1.96, today.addDays(1) };
        QVERIFY(provider.reviewSchedule() == (ReviewSchedule { { "w", missed } }));
        // Having no card, old is due at once; w joins it a day later, in the next check.
        QCOMPARE(provider.dueReviewQuestionIds(today), QStringList { "old" });
        QCOMPARE(provider.dueReviewQuestionIds(today.addDays(1)), (QStringList { "old", "w" }));

        // Only unanswered or unlogged questions: nothing moves, nothing is announced or written.
        await(provider.reviewAnswers({ { "n", AnswerOutcome::Wrong }, { "w", AnswerOutcome::Unattempted } }, today));
        QCOMPARE(changes.count(), 1);

        // A second provider on the same repository has to load the card, so this compares what was
        // saved with what the first one holds.
        UserProgressProvider nextRun(*m_repository);
        await(nextRun.load());
        QVERIFY(nextRun.reviewSchedule() == provider.reviewSchedule());

        // Removing the question changes the schedule as well, so the schedule signal fires a
        // second time and the saved card disappears too.
        await(provider.removeErrorLogQuestion(QStringLiteral("w")));
        QCOMPARE(changes.count(), 2);
        QVERIFY(provider.reviewSchedule().isEmpty());
        LocalUserProgressRepository reread(reopened());
        QVERIFY(await(reread.getReviewSchedule()).isEmpty());
    }

    // A card whose question an older version took out of the log is not read back, so the
    // question starts afresh should it be logged again.
    void aCardLeftWithoutItsQuestionIsForgotten()
    {
        const QDate today(2026, 3, 2);
        await(m_repository->addErrorLogQuestions({ "kept" }));
        // Written straight to the repository, because the provider itself would not make a card
        // for gone, which is not in the log.
        await(m_repository->putReviewCards(
            { { "kept", { 2, 6, 2.5, today } }, { "gone", { 4, 38, 1.3, today.addDays(30) } } }));
        UserProgressProvider provider(*m_repository);
        await(provider.load());
        QCOMPARE(provider.reviewSchedule().keys(), QStringList { "kept" });

        await(provider.addErrorLogQuestions({ "gone" }));
        await(provider.reviewAnswers({ { "gone", AnswerOutcome::Wrong } }, today));
        // This is the card that w, a question without a card, got for a wrong answer in the test
        // above, so nothing of the stored 4, 38 and 1.3 has carried over.
        QVERIFY(provider.reviewSchedule().value("gone") == (ReviewCard { 0, 1, 1.96, today.addDays(1) }));
    }

    void togglingACrashCourseDayTwiceLeavesNoTrace()
    {
        UserProgressProvider provider(*m_repository);
        await(provider.load());
        const int before = provider.streakDays();
        await(provider.toggleCrashCourseDay(4));
        QCOMPARE(provider.streakDays(), before + 1);
        await(provider.toggleCrashCourseDay(4));
        QCOMPARE(provider.streakDays(), before);
        // The second toggle must be saved as well; otherwise day 4 would come back at the next
        // start.
        QCOMPARE(reopened()->getStringList(QStringLiteral("progress.crash_course_done_days")), QStringList());
    }

    void aNameSetDuringTheLoadWaitsAndIsNotOverwritten()
    {
        await(m_store->open());
        m_store->setString(QStringLiteral("progress.display_name"), QStringLiteral("Stored"));
        // Holds the load open for 100 ms at the test results, long enough for the name to be set
        // in between.
        m_repository->testResultsDelay = std::chrono::milliseconds(100);
        UserProgressProvider provider(*m_repository);
        auto load = provider.load();
        bool nameSet = false;
        // The closure must outlive its suspended coroutine, so it gets a name.
        const auto setNameThenMark = [&]() -> QCoro::Task<void> {
            co_await provider.setDisplayName(QStringLiteral("New"));
            nameSet = true;
        };
        // A QCoro task starts running when it is called, so setDisplayName is already waiting
        // before the next line.
        auto setName = setNameThenMark();
        // Keeps the event loop going for 30 ms, well inside the delay of 100 ms, so the flag would
        // be set by now if the call did not wait for the load.
        QTest::qWait(30);
        QVERIFY(!nameSet); // still waiting for the load
        await(std::move(setName));
        await(std::move(load));
        // Had the name been applied at once, the load would have put Stored over it when it
        // finished.
        QCOMPARE(provider.displayName(), QStringLiteral("New"));
        QCOMPARE(reopened()->getString(QStringLiteral("progress.display_name")), QStringLiteral("New"));
    }

    void theThemeStartsLightAndRemembersDark()
    {
        {
            ThemeProvider theme(*m_repository);
            QCOMPARE(theme.mode(), ThemeProvider::Mode::Light);
            QSignalSpy changes(&theme, &ThemeProvider::darkChanged);
            await(theme.load());
            QCOMPARE(changes.count(), 1); // notifies also when nothing changed
            QCOMPARE(theme.mode(), ThemeProvider::Mode::Light);
            await(theme.toggle());
            QCOMPARE(theme.mode(), ThemeProvider::Mode::Dark);
        }
        // Built on a reopened store, so the dark mode can only come from the file. The first
        // provider is gone by then, as its block has ended.
        ObservedRepository nextStart(reopened());
        ThemeProvider restarted(nextStart);
        await(restarted.load());
        QVERIFY(restarted.isDark());
    }

    void twoQuickTogglesEndWhereTheyStarted()
    {
        ThemeProvider theme(*m_repository);
        await(theme.load());
        // Neither toggle is awaited before the mode is checked, so the mode has to flip within the
        // call itself. If it waited for the write, both calls could start from the same value.
        auto first = theme.toggle();
        auto second = theme.toggle();
        QCOMPARE(theme.mode(), ThemeProvider::Mode::Light);
        await(std::move(first));
        await(std::move(second));
        // The writes must land in the order of the calls; if the first came last, the file would
        // say dark while the provider shows light.
        QCOMPARE(reopened()->getBool(QStringLiteral("progress.dark_mode")), false);
    }
};

// These tests need an event loop for timers and coroutines but no windows, so a core application
// is enough.
QTEST_GUILESS_MAIN(ProgressProvidersTest)
#include "tst_progress_providers.moc"

/*
 * Checks how an unfinished quiz attempt is saved to a file, found again, carried on and ended. A
 * session writes the attempt through a store for one path in a temporary folder, and the tests
 * read it back by that path or let an offer check, resume or submit it. Time moves by hand: a
 * ticker drives the countdown and a millisecond counter the time on screen. The binary can also
 * start itself as a child process and kill it, so main chooses between playing the student and
 * running the tests.
 */
#include "core/navigation/close_guard.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "delayed_jee_repository.h"
#include "features/quizengine/question_state.h"
#include "features/quizengine/quiz_result_model.h"
#include "features/quizengine/quiz_session_model.h"
#include "features/quizengine/running_attempt_offer.h"
#include "features/quizengine/running_attempt_store.h"
#include "manual_ticker.h"
#include "settable_clock.h"
#include "test_support.h"

#include <QCoreApplication>
#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <cstdio>

using namespace TestSupport;

namespace {

// Run with this and a folder, the test binary plays a student who is cut off mid-test.
constexpr char childFlag[] = "--work-on-an-attempt-until-killed";

constexpr qint64 duration = 600;

using States = QList<QuestionStates::QuestionState>;

// Odd numbers become physics and even ones maths, so a quiz mixes two subjects. The right option
// is always index 1, which lets a test work out the marks from the chosen indexes alone: 1 is
// right, while 0, 2 and 3 are wrong.
Question question(int number)
{
    Question q;
    q.id = QStringLiteral("q%1").arg(number);
    q.subjectId = number % 2 ? QStringLiteral("physics") : QStringLiteral("maths");
    q.chapterId = q.subjectId + QStringLiteral("-ch");
    q.text = QStringLiteral("Question %1?").arg(number);
    q.options = { "w", "x", "y", "z" };
    q.correctIndex = 1;
    return q;
}

// The ids run from q1 to q6, while answers, indexes and palette rows count from 0, so index 4
// means q5. The expected lists in the tests have six entries and must change with the loop limit
// here.
QuizConfig mockConfig()
{
    std::vector<Question> questions;
    for (int n = 1; n <= 6; ++n)
        questions.push_back(question(n));
    return { QStringLiteral("mock-7"), QStringLiteral("Mock Test 7"), std::move(questions), duration, false };
}

// The child and the parent process both build the path here, so the parent looks where the child
// saved.
QString attemptFile(const QString& folder)
{
    return folder + QLatin1Char('/') + QLatin1String(RunningAttemptStore::fileName);
}

// The learner's progress over one preferences file, loaded.
struct Progress {
    explicit Progress(const QString& file)
        : store(std::make_shared<PreferencesStore>(file))
        , repository(store)
        , provider(repository)
    {
        await(provider.load());
    }
    // Members are initialised in the order they are declared, whatever the initialiser list says.
    // The repository is built from the store and the provider from the repository, so this order
    // must stay.
    std::shared_ptr<PreferencesStore> store;
    LocalUserProgressRepository repository;
    UserProgressProvider provider;
};

// Where the student stands when cut off: answers given, one changed and one cleared, a bookmark,
// and a move to the fifth question.
const QuizFigures::Answers answersWhenKilled { 2, 1, std::nullopt, 0, std::nullopt, std::nullopt };
constexpr int indexWhenKilled = 4;
// Ticks after the last save, which the file does not hold.
constexpr int unsavedTicks = 3;
// The least time that may be left after the kill. The second interval's save leaves 600 - 2 *
// saveEverySeconds in the file, which is 3 seconds more than this figure, so the student gets the
// unsaved ticks back.
constexpr qint64 remainingWhenKilled = duration - 2 * QuizSessionModel::saveEverySeconds - unsavedTicks;

// Plays the student in the child process. The steps must end at answersWhenKilled and
// indexWhenKilled: on q1 option 3 is replaced by 2, q2 gets 1 and a bookmark, q3 is skipped, q4
// gets 0, and on q5 option 3 is chosen and cleared again. The preferences file differs from the
// parent's, so the bookmark can reach the parent only through the attempt.
int workUntilKilled(const QString& folder)
{
    Progress progress(folder + QStringLiteral("/child_prefs.json"));
    LocalJeeRepository content(folder);
    SettableClock clock;
    auto ticker = std::make_unique<ManualTicker>();
    // The session takes the ticker over below, so the plain pointer is fetched first. It is good
    // only while the session lives.
    ManualTicker* beat = ticker.get();
    const auto store = RunningAttemptStore::forFile(attemptFile(folder));
    QuizSessionModel session(RunningAttempt::begin(mockConfig()), progress.provider, content, clock, std::move(ticker),
        store, QuestionTimeLedger::steadyClock());
    session.start();
    session.choose(3);
    session.choose(2);
    session.next();
    session.choose(1);
    session.toggleBookmark();
    session.goTo(3);
    session.choose(0);
    session.next();
    session.choose(3);
    session.clearResponse();
    for (int second = 0; second < 2 * QuizSessionModel::saveEverySeconds + unsavedTicks; ++second)
        beat->fire();
    // Whatever was handed to the writer may land; what comes after the signal is the kill.
    store->waitForWrites();
    std::puts("working");
    // Output to a pipe is buffered, so without the flush the line could stay in the child while
    // the parent waits for it in vain.
    std::fflush(stdout);
    // The event loop keeps the process and the session on this stack alive until the kill.
    // Returning here would run the destructors, and the end would no longer be abrupt.
    return QCoreApplication::exec();
}

} // namespace

// The unfinished attempt kept on disk: what is saved while the student works, what survives a
// killed process, how it is offered, carried on, submitted or left, and unreadable files.
class RunningAttemptTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_assets;
    // Each test and each data row gets a new folder, so no attempt or progress passes from one to
    // the next. Replacing the pointer in init() deletes the folder before it.
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<LocalJeeRepository> m_content;
    SettableClock m_clock { QDateTime::fromMSecsSinceEpoch(1767225600123) };
    // Belongs to the session opened last, so it may be used only while that session lives.
    ManualTicker* m_ticker = nullptr;
    qint64 m_millis = 0; // the sessions' time-on-screen clock

    QString folder() const { return m_dir->path(); }
    // The store is asked for by path on each call. The tests count on a wait made through this
    // handle to cover the writes a session began through its own.
    std::shared_ptr<RunningAttemptStore> store() const { return RunningAttemptStore::forFile(attemptFile(folder())); }

    // The caller owns the returned session. The clock function reads m_millis whenever it is
    // called, so a test moves the time on screen by adding to that field while the session is
    // open.
    QuizSessionModel* openSession(RunningAttempt attempt, UserProgressProvider& progress, JeeRepository* content = nullptr)
    {
        auto ticker = std::make_unique<ManualTicker>();
        m_ticker = ticker.get();
        return new QuizSessionModel(std::move(attempt), progress, content ? *content : *m_content, m_clock,
            std::move(ticker), store(), [this] { return m_millis; });
    }

    // The function given to the offer holds `progress` by reference and runs only when the offer
    // needs a session, so the provider has to outlive the offer.
    std::unique_ptr<RunningAttemptOffer> offer(UserProgressProvider& progress)
    {
        return std::make_unique<RunningAttemptOffer>(store(), progress,
            [this, &progress](RunningAttempt attempt) { return openSession(std::move(attempt), progress); });
    }

    // Waits for pending writes before reading, since a save still on its way would show the older
    // state. An empty result means that no attempt is kept.
    std::optional<RunningAttempt> stored()
    {
        store()->waitForWrites();
        return await(store()->load());
    }

    // A child process works on an attempt in `folder()` and is killed without warning.
    void runAndKill()
    {
        QProcess child;
        child.start(QCoreApplication::applicationFilePath(), { QLatin1String(childFlag), folder() });
        QVERIFY(child.waitForStarted());
        // Output can arrive in pieces, so this goes on until a whole line is there. Each wait is
        // limited to 20 seconds, and a failure shows the child's error output.
        while (!child.canReadLine())
            QVERIFY2(child.waitForReadyRead(20000), qPrintable(child.readAllStandardError()));
        QCOMPARE(child.readLine().trimmed(), QByteArray("working"));
        child.kill();
        QVERIFY(child.waitForFinished());
        // Proves that the child was cut off, as a return from main would be reported as a normal
        // exit.
        QCOMPARE(child.exitStatus(), QProcess::CrashExit);
    }

private slots:
    void initTestCase()
    {
        copyFixtureAssets(m_assets.path());
        m_content = std::make_unique<LocalJeeRepository>(m_assets.path());
    }

    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
    }

    // Pending writes end here, before the next init() deletes the folder they go to.
    void cleanup() { store()->waitForWrites(); }

    void aKilledAttemptIsOfferedAndResumesWhereItStood()
    {
        runAndKill();
        // A fresh progress file: the bookmark made during the attempt comes from the kept attempt.
        Progress progress(folder() + QStringLiteral("/prefs.json"));
        const auto offered = offer(progress.provider);
        await(offered->check());
        QVERIFY(offered->offered());
        // The bookmark is already in the learner's progress after check(), before the student
        // decides whether to resume.
        QVERIFY(progress.provider.bookmarkedQuestionIds() == QStringList { "q2" });

        QSignalSpy ready(offered.get(), &RunningAttemptOffer::quizReady);
        offered->resume();
        QVERIFY(!offered->offered());
        QCOMPARE(ready.count(), 1);
        // The signal carries a plain pointer, and the test takes ownership of the session here.
        std::unique_ptr<QuizSessionModel> session(ready.first().first().value<QuizSessionModel*>());
        QVERIFY(session->answers() == answersWhenKilled);
        QCOMPARE(session->currentIndex(), indexWhenKilled);
        QCOMPARE(session->title(), QStringLiteral("Mock Test 7"));
        // The two bounds say what a kill may change: the student has no less time than before, and
        // at most one save interval more.
        QVERIFY(session->remainingSeconds() >= remainingWhenKilled);
        QVERIFY(session->remainingSeconds() <= remainingWhenKilled + QuizSessionModel::saveEverySeconds);
        QCOMPARE(offered->message(),
            QStringLiteral("Mock Test 7\nAnswered 3 of 6 questions, %1 left.")
                .arg(QuizFigures::timeLabel(session->remainingSeconds())));
        // Row 3 is q4, where option 0 was chosen. An index of 0 has to count as an answer and not
        // as an empty one.
        QCOMPARE(session->palette()->index(3, 0).data(QuizPaletteModel::AnsweredRole).toBool(), true);
        QCOMPARE(session->palette()->index(4, 0).data(QuizPaletteModel::CurrentRole).toBool(), true);
        session->goTo(1);
        QVERIFY(session->currentBookmarked());

        // Carried on, it keeps being saved, and leaving it leaves nothing behind.
        session->start();
        session->choose(3);
        QVERIFY(stored().value().answers[1] == std::optional<int>(3));
        QVERIFY(stored().value().bookmarkChanges == (QMap<QString, bool> { { "q2", true } }));
        session->leave();
        QVERIFY(!stored());
        QVERIFY(!QFile::exists(attemptFile(folder())));
    }

    // Marks, visits and times are kept with the attempt; an attempt kept before they were reads
    // its answered questions and the current one as visited, nothing marked and no time spent.
    void marksVisitsAndTimesRoundTrip_data()
    {
        QTest::addColumn<bool>("older");
        QTest::addColumn<States>("states");
        QTest::addColumn<QList<qint64>>("seconds");
        QTest::addColumn<QList<qint64>>("grown"); // after 2 s more on the fifth and 0.5 s on the first
        using namespace QuestionStates;
        // By question: q1 answered after 4 s, q2 marked after 2 s, q3 only passed through, q4
        // answered and marked after 3 s, q5 open for 1 s, q6 not reached. Later 2 s more make 3 on
        // q5, and 4.5 s on q1 read as 5.
        QTest::newRow("kept with them") << false
                                        << States { Answered, MarkedForReview, NotAnswered, AnsweredAndMarkedForReview,
                                               NotAnswered, NotVisited }
                                        << QList<qint64> { 4, 2, 0, 3, 1, 0 } << QList<qint64> { 5, 2, 0, 3, 3, 0 };
        // Without the three keys only the answers and the current index are left to go by, so q2
        // loses its mark and q3 its visit. Half a second on q1 reads as 1, so seconds are rounded
        // and not cut off.
        QTest::newRow("kept before them")
            << true << States { Answered, NotVisited, NotVisited, Answered, NotAnswered, NotVisited }
            << QList<qint64> { 0, 0, 0, 0, 0, 0 } << QList<qint64> { 1, 0, 0, 0, 2, 0 };
    }
    void marksVisitsAndTimesRoundTrip()
    {
        QFETCH(bool, older);
        QFETCH(States, states);
        QFETCH(QList<qint64>, seconds);
        QFETCH(QList<qint64>, grown);
        Progress progress(folder() + QStringLiteral("/prefs.json"));
        {
            std::unique_ptr<QuizSessionModel> session(
                openSession(RunningAttempt::begin(mockConfig()), progress.provider));
            session->start();
            session->choose(1);
            m_millis += 4000;
            session->saveAndNext();
            m_millis += 2000;
            session->markForReviewAndNext();
            session->goTo(3);
            session->choose(0);
            m_millis += 3000;
            session->markForReviewAndNext();
            m_millis += 1000;
            // Unlike leave(), close() keeps the file. The block then ends, so this session is gone
            // before the file is edited or offered again.
            session->close(); // the app ends
        }
        if (older) {
            JsonFields::Json json = stored().value().toJson();
            for (const char* key : { "visited", "markedForReview", "questionMillis" })
                json.erase(key);
            writeAll(attemptFile(folder()), QByteArray::fromStdString(json.dump()));
        }

        store()->waitForWrites();
        m_millis += 100000; // while the app is closed
        const auto offered = offer(progress.provider);
        await(offered->check());
        QSignalSpy ready(offered.get(), &RunningAttemptOffer::quizReady);
        offered->resume();
        QCOMPARE(ready.count(), 1);
        std::unique_ptr<QuizSessionModel> session(ready.first().first().value<QuizSessionModel*>());
        QCOMPARE(session->currentIndex(), 4);
        States restored;
        for (int row = 0; row < session->palette()->rowCount(); ++row)
            restored.append(session->palette()->stateOf(row));
        QCOMPARE(restored, states);
        // The 100 seconds between the two sessions must not show up in these times.
        QCOMPARE(session->questionSeconds(), std::vector<qint64>(seconds.begin(), seconds.end()));

        // Carried on, the times grow from where they stood.
        session->start();
        m_millis += 2000;
        session->goTo(0);
        m_millis += 500;
        // The 2 seconds belong to q5, which goTo(0) left. The half second runs on q1, which is
        // still open, so the reading has to include the current question's time as well.
        QCOMPARE(session->questionSeconds(), std::vector<qint64>(grown.begin(), grown.end()));
        session->leave();
    }

    void aKilledAttemptSubmittedAsItStandsStoresOneResult()
    {
        runAndKill();
        Progress progress(folder() + QStringLiteral("/prefs.json"));
        const auto offered = offer(progress.provider);
        await(offered->check());
        // Read before submitting, because the file is gone afterwards and the time taken is
        // checked against it.
        const qint64 remaining = stored().value().remainingSeconds;

        QSignalSpy results(offered.get(), &RunningAttemptOffer::resultReady);
        await(offered->submit());
        QCOMPARE(results.count(), 1);
        std::unique_ptr<QuizResultModel> shown(results.first().first().value<QuizResultModel*>());
        QCOMPARE(progress.provider.testResultCount(), 1);
        const TestResult& result = progress.provider.testResults().front();
        QCOMPARE(result.testId, QStringLiteral("mock-7"));
        // The right option is 1 and the answers are 2, 1, none, 0, none, none. So q2 is right, q1
        // and q4 are wrong, and q3, q5 and q6 are unattempted, although q5 had an answer for a
        // while.
        QCOMPARE(result.correctCount, qint64(1));
        QCOMPARE(result.wrongCount, qint64(2));
        QCOMPARE(result.unattempted, qint64(3));
        QCOMPARE(result.timeTakenSeconds, duration - remaining);
        QStringList wrong = progress.provider.errorLogQuestionIds();
        wrong.sort();
        QVERIFY(wrong == (QStringList { "q1", "q4" }));
        QVERIFY(!offered->offered());
        QVERIFY(!stored());

        // Nothing is offered again.
        const auto later = offer(progress.provider);
        await(later->check());
        QVERIFY(!later->offered());
    }

    // The file follows every answer and move at once, and the countdown every few seconds.
    void theFileFollowsTheAttempt()
    {
        Progress progress(folder() + QStringLiteral("/prefs.json"));
        std::unique_ptr<QuizSessionModel> session(openSession(RunningAttempt::begin(mockConfig()), progress.provider));
        // Opening a session writes nothing; the first save comes with start().
        QVERIFY(!stored());
        session->start();
        QCOMPARE(stored().value().remainingSeconds, duration);
        session->choose(2);
        QVERIFY(stored().value().answers[0] == std::optional<int>(2));
        session->goTo(5);
        QCOMPARE(stored().value().currentIndex, 5);

        // Fires one tick fewer than a full interval, so the file must still say 600 seconds. The
        // tick after the loop completes the interval and brings the save.
        for (int second = 1; second < QuizSessionModel::saveEverySeconds; ++second)
            m_ticker->fire();
        QCOMPARE(stored().value().remainingSeconds, duration);
        m_ticker->fire();
        QCOMPARE(stored().value().remainingSeconds, duration - QuizSessionModel::saveEverySeconds);

        // A page that goes away without leaving (the app ends) keeps the latest state.
        m_ticker->fire();
        session->close();
        QCOMPARE(stored().value().remainingSeconds, duration - QuizSessionModel::saveEverySeconds - 1);
    }

    void aSubmittedAttemptLeavesNothingUnlessItsResultIsLost_data()
    {
        QTest::addColumn<QByteArray>("preferences");
        QTest::addColumn<bool>("kept");
        QTest::newRow("stored") << QByteArray("{}") << false;
        // The progress file cannot be read, so the result cannot be stored: the attempt stays.
        QTest::newRow("not stored") << QByteArray("{corrupt") << true;
    }
    void aSubmittedAttemptLeavesNothingUnlessItsResultIsLost()
    {
        QFETCH(QByteArray, preferences);
        QFETCH(bool, kept);
        const QString file = folder() + QStringLiteral("/prefs.json");
        writeAll(file, preferences);
        auto preferencesStore = std::make_shared<PreferencesStore>(file);
        LocalUserProgressRepository repository(preferencesStore);
        UserProgressProvider progress(repository);
        std::unique_ptr<QuizSessionModel> session(openSession(RunningAttempt::begin(mockConfig()), progress));
        session->start();
        session->choose(1);
        QSignalSpy finished(session.get(), &QuizSessionModel::finished);
        await(session->submit());
        QCOMPARE(finished.count(), 1);
        // The signal comes even when the result could not be stored. Its model arrives as a plain
        // pointer, which the test has to delete.
        delete finished.first().first().value<QuizResultModel*>();
        QCOMPARE(stored().has_value(), kept);
        if (kept)
            QVERIFY(stored().value().answers[0] == std::optional<int>(1));
    }

    // A running test holds the window open; its submission makes a close wait until it is stored.
    void theAttemptHoldsTheWindowWhileItRuns()
    {
        CloseGuard* guard = CloseGuard::instance();
        Progress progress(folder() + QStringLiteral("/prefs.json"));
        // The estimate takes a while, so the submission is seen on its way.
        DelayedJeeRepository slow(*m_content, std::chrono::milliseconds(30));
        std::unique_ptr<QuizSessionModel> session(
            openSession(RunningAttempt::begin(mockConfig()), progress.provider, &slow));
        QCOMPARE(guard->strongestReason(), CloseGuard::Nothing);
        session->start();
        QCOMPARE(guard->strongestReason(), CloseGuard::RunningTest);

        QSignalSpy approved(guard, &CloseGuard::closeApproved);
        QSignalSpy finished(session.get(), &QuizSessionModel::finished);
        // A QCoro task starts running at once. It pauses at the delayed estimate, so control comes
        // back here with the submission half done.
        QCoro::Task<void> submitting = session->submit();
        QCOMPARE(guard->strongestReason(), CloseGuard::StoringResult);
        // The request is refused for now but remembered, and the guard approves it by signal once
        // the result is stored.
        QVERIFY(!guard->requestClose());
        await(std::move(submitting));
        QCOMPARE(finished.count(), 1);
        delete finished.first().first().value<QuizResultModel*>();
        QCOMPARE(guard->strongestReason(), CloseGuard::Nothing);
        // The close that waited goes through now, once.
        QCOMPARE(approved.count(), 1);
        QVERIFY(guard->requestClose());
    }

    // Confirming the close gives the running attempt up.
    void aConfirmedCloseLeavesTheAttempt()
    {
        Progress progress(folder() + QStringLiteral("/prefs.json"));
        std::unique_ptr<QuizSessionModel> session(openSession(RunningAttempt::begin(mockConfig()), progress.provider));
        session->start();
        QVERIFY(stored());
        QSignalSpy asked(CloseGuard::instance(), &CloseGuard::questionAsked);
        QVERIFY(!CloseGuard::instance()->requestClose());
        QCOMPARE(asked.count(), 1);
        QCOMPARE(asked.first().first().value<CloseGuard::Reason>(), CloseGuard::RunningTest);
        CloseGuard::instance()->confirmClose();
        QVERIFY(!m_ticker->running);
        QVERIFY(!stored());
        QCOMPARE(CloseGuard::instance()->strongestReason(), CloseGuard::Nothing);
        QVERIFY(CloseGuard::instance()->requestClose());
    }

    void anUnreadableFileIsSetAsideAndNothingIsOffered_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        const auto valid = RunningAttempt::begin(mockConfig()).toJson();
        const QByteArray text = QByteArray::fromStdString(valid.dump());
        // Each row that uses this changes one field of a valid attempt, so the expected reason can
        // come from that field alone. The work is done on a copy, which leaves `valid` whole for
        // the next row.
        const auto changed = [&valid](const char* key, JsonFields::Json value) {
            auto copy = valid;
            copy[key] = std::move(value);
            return QByteArray::fromStdString(copy.dump());
        };
        QTest::newRow("truncated") << text.left(text.size() / 2) << "not valid JSON";
        QTest::newRow("empty") << QByteArray() << "not valid JSON";
        QTest::newRow("a list") << QByteArray("[]") << "running attempt";
        QTest::newRow("another version") << changed("version", 2) << "format version 2";
        QTest::newRow("no version") << changed("version", nullptr) << "\"version\"";
        QTest::newRow("no questions") << changed("questions", JsonFields::Json::array()) << "no questions";
        QTest::newRow("an answer too few") << changed("answers", JsonFields::Json::array()) << "one answer per question";
        // The four options are numbered 0 to 3, so 4 is the first index past the end. The rows
        // below test the same kind of edge: index 6 with questions 0 to 5, and 601 seconds in a
        // test of 600.
        QTest::newRow("an option that is not there")
            << changed("answers", JsonFields::Json { 4, nullptr, nullptr, nullptr, nullptr, nullptr }) << "answer 0";
        QTest::newRow("a question out of range") << changed("currentIndex", 6) << "current question";
        QTest::newRow("more time than the test") << changed("remainingSeconds", duration + 1) << "remaining time";
        QTest::newRow("a visit too few") << changed("visited", JsonFields::Json { true, false, false, false, false })
                                         << "\"visited\"";
        QTest::newRow("a mark that is not true or false")
            << changed("markedForReview", JsonFields::Json { 1, false, false, false, false, false })
            << "\"markedForReview\"";
        QTest::newRow("a time below zero")
            << changed("questionMillis", JsonFields::Json { -1, 0, 0, 0, 0, 0 }) << "\"questionMillis\"";
        QTest::newRow("a time in fractions")
            << changed("questionMillis", JsonFields::Json { 1.5, 0, 0, 0, 0, 0 }) << "\"questionMillis\"";
    }
    void anUnreadableFileIsSetAsideAndNothingIsOffered()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        writeAll(attemptFile(folder()), bytes);
        // QtTest has to be told of the warning before it is logged, and the test fails if it does
        // not come. The reason is escaped because it becomes part of a pattern.
        QTest::ignoreMessage(QtWarningMsg,
            QRegularExpression(
                QStringLiteral("cannot be carried on \\(.*%1.*\\); it is set aside as .*\\.unreadable\\.$")
                    .arg(QRegularExpression::escape(reason))));
        Progress progress(folder() + QStringLiteral("/prefs.json"));
        const auto offered = offer(progress.provider);
        await(offered->check());
        QVERIFY(!offered->offered());
        QVERIFY(!QFile::exists(attemptFile(folder())));
        QCOMPARE(readAll(attemptFile(folder()) + QStringLiteral(".unreadable")), bytes);

        // A later unreadable file does not take the place of the first.
        writeAll(attemptFile(folder()), "{");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("set aside as .*\\.unreadable-2\\.$")));
        QVERIFY(!await(store()->load()));
        QCOMPARE(readAll(attemptFile(folder()) + QStringLiteral(".unreadable")), bytes);
    }
};

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    // The flag is looked for before QtTest reads the arguments, since it is no option of QtTest.
    // argv[1] is compared only once argc shows that it exists.
    if (argc == 3 && qstrcmp(argv[1], childFlag) == 0)
        return workUntilKilled(QString::fromLocal8Bit(argv[2]));
    RunningAttemptTest test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_running_attempt.moc"

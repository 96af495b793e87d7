/*
 * Plays whole quiz attempts through QuizSessionModel and checks what the student would see and
 * what gets stored. The fixture puts a preferences file in a temporary directory, a repository
 * over it and a progress provider over that, and each session writes its result through that
 * chain. Time is driven by hand: a settable clock dates the submission, a manual ticker runs the
 * countdown, and a millisecond counter feeds the time spent per question. Most tests start a
 * session, move through it by calls or keys, submit, then compare the result model with the stored
 * record. Submission is a coroutine, so a test must await it or wait for the finished signal
 * before it reads the outcome.
 */
#include "core/providers/user_progress_provider.h"
#include "core/utils/rank_estimator.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "delayed_jee_repository.h"
#include "features/quizengine/question_state.h"
#include "features/quizengine/quiz_result_model.h"
#include "features/quizengine/quiz_session_model.h"
#include "features/quizengine/running_attempt_store.h"
#include "manual_ticker.h"
#include "settable_clock.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QKeySequence>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// The right option is index 1 in each question made here, so a test that chooses 1 scores the full
// marks and a test that chooses 0, 2 or 3 loses the negative marks. The chapter follows from the
// subject, which leaves the id as the one thing that tells two questions of a subject apart.
Question question(const QString& id, const QString& subjectId, double marks = 4.0, double negativeMarks = 1.0)
{
    Question q;
    q.id = id;
    q.subjectId = subjectId;
    q.chapterId = subjectId + QStringLiteral("-ch");
    q.text = QStringLiteral("Question %1?").arg(id);
    q.options = { "w", "x", "y", "z" };
    q.correctIndex = 1;
    q.marks = marks;
    q.negativeMarks = negativeMarks;
    return q;
}

// -1 leaves the question unanswered.
using Choices = QList<int>;
using States = QList<QuestionStates::QuestionState>;

// Plays steps such as "choose 2", "clear", "save", "mark", "next", "previous", "goto 3", "key M".
void play(QuizSessionModel& model, const QStringList& steps)
{
    // QVERIFY and QFAIL return from this function alone. After a refused key or an unknown verb
    // the remaining steps are dropped, while the calling test is marked as failed and still runs
    // its own comparisons.
    for (const QString& step : steps) {
        const QStringList words = step.split(QLatin1Char(' '));
        // The reference points into words, which lives until the end of this pass of the loop.
        // Verbs with an argument read it from words.at(1), so "choose", "goto" and "key" need
        // exactly one space before it.
        const QString& verb = words.first();
        if (verb == QLatin1String("choose"))
            model.choose(words.at(1).toInt());
        else if (verb == QLatin1String("clear"))
            model.clearResponse();
        else if (verb == QLatin1String("save"))
            model.saveAndNext();
        else if (verb == QLatin1String("mark"))
            model.markForReviewAndNext();
        else if (verb == QLatin1String("next"))
            model.next();
        else if (verb == QLatin1String("previous"))
            model.previous();
        else if (verb == QLatin1String("goto"))
            model.goTo(words.at(1).toInt());
        else if (verb == QLatin1String("key"))
            QVERIFY(model.handleKey(QKeySequence(words.at(1))[0].key()));
        else
            QFAIL(qPrintable(QStringLiteral("unknown step ") + step));
    }
}

// Reads the palette through its item model role, as a view would, and casts each number back to
// the enum, so a test can compare all the cells with one list in question order.
States statesOf(const QuizPaletteModel& palette)
{
    States states;
    for (int row = 0; row < palette.rowCount(); ++row)
        states.append(QuestionStates::QuestionState(palette.index(row).data(QuizPaletteModel::StateRole).toInt()));
    return states;
}

} // namespace

// Fixture shared by all the tests. The store, repository and provider are declared in the order
// they depend on each other, so destruction runs the other way and the provider goes before the
// repository it was built on. The temporary directory is declared first and therefore outlives
// everything that has files in it.
class QuizSessionTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared ownership, because the repository is handed the same store while tests keep using it
    // to wait for writes.
    std::shared_ptr<PreferencesStore> m_store;
    std::unique_ptr<LocalUserProgressRepository> m_progressRepository;
    std::unique_ptr<UserProgressProvider> m_progress;
    std::unique_ptr<LocalJeeRepository> m_content;
    // The clock stands still until a test sets it. Its 123 milliseconds past the full second
    // matter: the result id ends in this whole number, so a stamp cut to seconds would be noticed.
    SettableClock m_clock { QDateTime::fromMSecsSinceEpoch(1767225600123) };
    // Not owned. It points at the ticker inside the model that session() made last, so it may be
    // used only while that model is alive, and a second call to session() redirects it.
    ManualTicker* m_ticker = nullptr;
    // What the sessions' time-on-screen clock reads, in milliseconds.
    qint64 m_millis = 0;
    // The lambda reads m_millis anew at each call, so a test moves the time of a running session
    // simply by adding to the member.
    QuestionTimeLedger::Clock screenClock()
    {
        return [this] { return m_millis; };
    }

    QString preferencesFile() const { return m_dir.path() + QStringLiteral("/prefs.json"); }
    std::shared_ptr<RunningAttemptStore> attemptStore() const
    {
        return RunningAttemptStore::forFile(m_dir.path() + QStringLiteral("/running_attempt.json"));
    }

    // Builds a session and starts it, so the caller gets a model whose first question is already
    // visited and whose ticker runs. Without a content repository the shared fixture content is
    // used. One that is passed in is still read during submission and has to outlive the model,
    // which is why tests declare it first.
    std::unique_ptr<QuizSessionModel> session(std::vector<Question> questions, qint64 duration = 600,
        const QString& testId = QStringLiteral("practice-phy-kin"), JeeRepository* content = nullptr)
    {
        // The last field is what asks for ads. It is false for all sessions made here, and
        // adsAreAskedOnlyWhenWanted builds its own configuration to set it to true.
        QuizConfig config { testId, QStringLiteral("Kinematics Practice"), std::move(questions), duration, false };
        auto ticker = std::make_unique<ManualTicker>();
        // Taken before the move below, after which the local pointer is empty.
        m_ticker = ticker.get();
        auto model = std::make_unique<QuizSessionModel>(RunningAttempt::begin(std::move(config)), *m_progress,
            content ? *content : *m_content, m_clock, std::move(ticker), attemptStore(), screenClock());
        model->start();
        return model;
    }

    // Submits and waits for the stored result page model.
    std::unique_ptr<QuizResultModel> submitAndWait(QuizSessionModel& model)
    {
        // The spy has to exist before submit() is called, or a finished signal sent during the
        // await would go uncounted. Anything but exactly one signal gives null, so callers check
        // the pointer before they use it.
        QSignalSpy finished(&model, &QuizSessionModel::finished);
        await(model.submit());
        if (finished.count() != 1)
            return nullptr;
        // The signal carries a raw pointer that the receiver must take over, and wrapping it here
        // makes the test free it.
        return std::unique_ptr<QuizResultModel>(finished.first().first().value<QuizResultModel*>());
    }

    // Choices go by position. A -1 still visits its question, so that question ends as visited and
    // unattempted, and the session is left on the last position in the list.
    void answer(QuizSessionModel& model, const Choices& choices)
    {
        for (int i = 0; i < choices.size(); ++i) {
            model.goTo(i);
            if (choices[i] >= 0)
                model.choose(choices[i]);
        }
    }

private slots:
    // Runs once for the whole class. The fixture content is shared by all the tests, so one that
    // needs broken content makes its own directory.
    void initTestCase()
    {
        copyFixtureAssets(m_dir.path());
        m_content = std::make_unique<LocalJeeRepository>(m_dir.path());
    }

    // Qt Test runs this before each test function and also before each data row, so every row
    // starts with no results, no error log and no bookmarks. The clock is not put back here, so a
    // test that moves it must restore it.
    void init()
    {
        m_millis = 0;
        // Taken down from the user to the used: provider, repository, store. Only then is the file
        // removed, so that the new store below starts from nothing.
        m_progress.reset();
        m_progressRepository.reset();
        m_store.reset();
        QFile::remove(preferencesFile());
        m_store = std::make_shared<PreferencesStore>(preferencesFile());
        m_progressRepository = std::make_unique<LocalUserProgressRepository>(m_store);
        m_progress = std::make_unique<UserProgressProvider>(*m_progressRepository);
        await(m_progress->load());
    }

    // Minutes are not folded into hours: 10800 seconds read 180:00. Both parts are padded to two
    // digits, so 59 seconds read 00:59.
    void timeLabel_data()
    {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("label");
        QTest::newRow("three hours") << qint64(180 * 60) << "180:00";
        QTest::newRow("under a minute") << qint64(59) << "00:59";
        QTest::newRow("one minute one") << qint64(61) << "01:01";
        QTest::newRow("zero") << qint64(0) << "00:00";
    }
    void timeLabel()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, label);
        QCOMPARE(QuizFigures::timeLabel(seconds), label);
        // The same label must come from a session whose whole duration is that many seconds. The
        // last minute includes 60 itself and everything below, so 59 and 0 are in it and 61 is
        // not.
        auto model = session({ question("a", "physics") }, seconds);
        QCOMPARE(model->timeLabel(), label);
        QCOMPARE(model->lastMinute(), seconds <= 60);
    }

    void scoringAndStoring_data()
    {
        QTest::addColumn<QList<Question>>("questions");
        QTest::addColumn<Choices>("choices");
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("totalMarks");
        QTest::addColumn<QList<qint64>>("counts"); // correct, wrong, unattempted
        QTest::addColumn<QString>("subjects");     // "id=marks;…" in insertion order
        QTest::addColumn<QStringList>("errorLog");
        QTest::addColumn<double>("scaled");

        // Four questions worth +4 and -1 each, 16 marks in all. Physics appears twice, with
        // chemistry between, so its marks must be summed while the subjects keep the order in
        // which they first appear.
        const QList<Question> mixed { question("p1", "physics"), question("c1", "chemistry"), question("p2", "physics"),
            question("m1", "maths") };
        // p1 is right for +4 and p2 wrong for -1, which gives 3 of 16. Scaled to 300 that is 3 /
        // 16 * 300 = 56.25. The two unanswered questions stay out of the error log, and their
        // subjects are still listed with 0.
        QTest::newRow("unattempted counts nothing")
            << mixed << Choices { 1, -1, 2, -1 } << 3.0 << 16.0 << QList<qint64> { 1, 1, 2 }
            << "physics=3;chemistry=0;maths=0" << QStringList { "p2" } << 56.25;
        // Four wrong answers make -4 of 16. The stored score stays negative, whereas the scaled
        // score stops at 0 instead of going to -75.
        QTest::newRow("all wrong is negative, scaled 0")
            << mixed << Choices { 0, 0, 0, 0 } << -4.0 << 16.0 << QList<qint64> { 0, 4, 0 }
            << "physics=-2;chemistry=-1;maths=-1" << QStringList { "p1", "c1", "p2", "m1" } << 0.0;
        // With no marks to win the total is 0, and the scaled score must be 0 rather than the
        // outcome of a division by zero. The answers still count as correct.
        const QList<Question> zero { question("z1", "physics", 0.0, 0.0), question("z2", "chemistry", 0.0, 0.0) };
        QTest::newRow("all marks zero") << zero << Choices { 1, 1 } << 0.0 << 0.0 << QList<qint64> { 2, 0, 0 }
                                        << "physics=0;chemistry=0" << QStringList {} << 0.0;
        QTest::newRow("full marks reach 300")
            << mixed << Choices { 1, 1, 1, 1 } << 16.0 << 16.0 << QList<qint64> { 4, 0, 0 }
            << "physics=8;chemistry=4;maths=4" << QStringList {} << 300.0;
    }
    void scoringAndStoring()
    {
        QFETCH(QList<Question>, questions);
        QFETCH(Choices, choices);
        QFETCH(double, score);
        QFETCH(double, totalMarks);
        QFETCH(QList<qint64>, counts);
        QFETCH(QString, subjects);
        QFETCH(QStringList, errorLog);
        QFETCH(double, scaled);

        // The table holds a QList because that is what the column type declares, while a session
        // takes a std::vector, so the questions are copied over.
        auto model = session(std::vector<Question>(questions.begin(), questions.end()));
        answer(*model, choices);
        auto result = submitAndWait(*model);
        QVERIFY(result);

        QCOMPARE(m_progress->testResultCount(), 1);
        const TestResult& stored = m_progress->testResults().front();
        QCOMPARE(stored.score, score);
        QCOMPARE(stored.totalMarks, totalMarks);
        // The extra parentheses keep the commas inside the braces from being read as further
        // arguments of the macro. Other comparisons below have them for the same reason.
        QCOMPARE((QList<qint64> { stored.correctCount, stored.wrongCount, stored.unattempted }), counts);
        QStringList subjectTexts;
        for (const auto& [id, marks] : stored.subjectWiseScore)
            subjectTexts.append(id + QLatin1Char('=') + QString::number(marks));
        QCOMPARE(subjectTexts.join(QLatin1Char(';')), subjects);
        QCOMPARE(m_progress->errorLogQuestionIds(), errorLog);
        // The expected rank is computed from the same cutoffs by the same estimator. What is
        // tested here is that the session feeds it the scaled score and the General category, not
        // the estimator's own figures.
        const auto rows = await(m_content->getRankCutoffs());
        const RankEstimate expected = RankEstimator::estimateFrom(*rows, scaled, QStringLiteral("General"));
        QCOMPARE(QuizFigures::score(model->config().questions, model->answers()).scaledScore, scaled);
        QCOMPARE(stored.percentile, expected.percentile);
        QCOMPARE(stored.allIndiaRank, expected.rank);
        QCOMPARE(stored.testTitle, QStringLiteral("Kinematics Practice"));
        // The ticker was never fired, so no second of the countdown has passed.
        QCOMPARE(stored.timeTakenSeconds, qint64(0));

        // The same record reached the file.
        m_store->waitForWrites();
        // A second store on the same file has to read it from disk, so the comparisons below
        // cannot be met by what m_store holds in memory. The wait above must come first, since
        // writes may still be under way.
        auto reopened = std::make_shared<PreferencesStore>(preferencesFile());
        LocalUserProgressRepository again(reopened);
        const auto results = await(again.getTestResults());
        QCOMPARE(int(results.size()), 1);
        QCOMPARE(results.front().id, stored.id);
        QCOMPARE(await(again.getErrorLogQuestionIds()), errorLog);
        QCOMPARE(result->result().id, stored.id);
    }

    // Wrong answers enter the error log due the next day; a later attempt moves every logged
    // question it answered, whatever the quiz, and leaves an unanswered one as it was.
    void attemptsMoveTheReviewOfLoggedQuestions()
    {
        // Kept so that the clock can be put back at the end. Review days are local calendar dates,
        // hence the conversion to local time before the date is taken.
        const QDateTime start = m_clock.now();
        const QDate firstDay = start.toLocalTime().date();
        const std::vector<Question> four { question("r", "physics"), question("s", "physics"), question("t", "maths"),
            question("u", "maths") };

        auto first = session(four);
        // r and s are wrong, t is right and u is left open, so two questions enter the log. Both
        // get the same card, due one day later, and neither is due on the day of the attempt
        // itself.
        answer(*first, { 0, 0, 1, -1 });
        QVERIFY(submitAndWait(*first));
        QCOMPARE(m_progress->errorLogQuestionIds(), (QStringList { "r", "s" }));
        const ReviewCard missed { 0, 1, 1.96, firstDay.addDays(1) };
        QVERIFY(m_progress->reviewSchedule() == (ReviewSchedule { { "r", missed }, { "s", missed } }));
        QVERIFY(m_progress->dueReviewQuestionIds(firstDay).isEmpty());

        m_clock.set(start.addDays(1));
        const QDate nextDay = firstDay.addDays(1);
        QCOMPARE(m_progress->dueReviewQuestionIds(nextDay), (QStringList { "r", "s" }));
        // The second attempt has another test id, which shows that the schedule goes by question
        // and not by quiz. This time r is right, s is left open, t is wrong and u is right.
        auto second = session(four, 600, QStringLiteral("review-1"));
        answer(*second, { 1, -1, 0, 1 });
        QVERIFY(submitAndWait(*second));
        // init() does not reset the clock, so without this line later tests would run a day ahead.
        m_clock.set(start);

        // r moves from 0 to 1 in its first field and is due the day after this attempt. s keeps
        // its old card untouched. t enters with a fresh card, counted from the second day. u was
        // answered correctly without ever being logged and so has no card.
        const ReviewSchedule expected { { "r", { 1, 1, 1.96, nextDay.addDays(1) } }, { "s", missed },
            { "t", { 0, 1, 1.96, nextDay.addDays(1) } } };
        QVERIFY(m_progress->reviewSchedule() == expected);
        QCOMPARE(m_progress->dueReviewQuestionIds(nextDay), QStringList { "s" });
        m_store->waitForWrites();
        LocalUserProgressRepository again(std::make_shared<PreferencesStore>(preferencesFile()));
        QVERIFY(await(again.getReviewSchedule()) == expected);
    }

    // Walks the edges of navigation and answering in one session. Going back from the first
    // question or on from the last stays put, choosing the same option twice keeps it chosen
    // rather than toggling it, and an option index past the end changes nothing.
    void answersAndNavigation()
    {
        auto model = session({ question("a", "physics"), question("b", "chemistry"), question("c", "maths") });
        QVERIFY(model->isFirst());
        QCOMPARE(model->currentAnswer(), -1);
        model->previous();
        QCOMPARE(model->currentIndex(), 0);
        model->choose(2);
        model->choose(2);
        QCOMPARE(model->currentAnswer(), 2);
        QCOMPARE(model->answeredCount(), 1);
        model->next();
        model->clearResponse(); // nothing to clear
        QCOMPARE(model->answeredCount(), 1);
        model->next();
        QVERIFY(model->isLast());
        model->next();
        QCOMPARE(model->currentIndex(), 2);
        model->choose(7); // no such option
        QCOMPARE(model->currentAnswer(), -1);
        model->goTo(0);
        model->clearResponse();
        QCOMPARE(model->currentAnswer(), -1);
        // All three questions have been shown by now and the one answer has been cleared, so each
        // counts as not answered and none as not visited. The counts in the lower block add up to
        // the number of questions.
        QCOMPARE(model->submitPrompt(),
            QStringLiteral("You have answered 0 of 3 questions.\n3 question(s) will be left unattempted.\n\n"
                           "Not visited: 0\nNot answered: 3\nAnswered: 0\nMarked for review: 0\n"
                           "Answered and marked for review: 0"));
        QCOMPARE(model->currentQuestion().value("marksText").toString(), QStringLiteral("+4 / -1 marks"));
        QCOMPARE(model->currentQuestion().value("position").toString(), QStringLiteral("Q1 / 3"));
    }

    // Each question in exactly one of the exam hall's five states, as the student moves, answers,
    // marks and clears.
    void paletteStates_data()
    {
        using namespace QuestionStates;
        // Each row plays its steps on a fresh session of four questions. The states are listed in
        // question order, and current is the zero-based index where the student ends up.
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<States>("states");
        QTest::addColumn<int>("current");

        QTest::newRow("the first is visited at start")
            << QStringList {} << States { NotAnswered, NotVisited, NotVisited, NotVisited } << 0;
        QTest::newRow("a choice answers")
            << QStringList { "choose 1" } << States { Answered, NotVisited, NotVisited, NotVisited } << 0;
        QTest::newRow("clearing an unmarked answer")
            << QStringList { "choose 1", "clear" } << States { NotAnswered, NotVisited, NotVisited, NotVisited } << 0;
        // Moving on makes the next question visited, so it turns from not visited to not answered.
        // The same happens in every row below that leaves the first question.
        QTest::newRow("save and next moves on")
            << QStringList { "choose 1", "save" } << States { Answered, NotAnswered, NotVisited, NotVisited } << 1;
        QTest::newRow("marked without an answer")
            << QStringList { "mark" } << States { MarkedForReview, NotAnswered, NotVisited, NotVisited } << 1;
        QTest::newRow("marked with an answer")
            << QStringList { "choose 0", "mark" }
            << States { AnsweredAndMarkedForReview, NotAnswered, NotVisited, NotVisited } << 1;
        QTest::newRow("clearing a marked answer keeps the mark")
            << QStringList { "choose 0", "mark", "previous", "clear" }
            << States { MarkedForReview, NotAnswered, NotVisited, NotVisited } << 0;
        // Saving keeps the answer and drops the mark, unlike a plain move by arrow, which keeps
        // both.
        QTest::newRow("save and next takes the mark off")
            << QStringList { "choose 0", "mark", "previous", "save" }
            << States { Answered, NotAnswered, NotVisited, NotVisited } << 1;
        QTest::newRow("save and next unmarks an unanswered question")
            << QStringList { "mark", "previous", "save" } << States { NotAnswered, NotAnswered, NotVisited, NotVisited }
            << 1;
        QTest::newRow("answering a marked question")
            << QStringList { "mark", "previous", "choose 2" }
            << States { AnsweredAndMarkedForReview, NotAnswered, NotVisited, NotVisited } << 0;
        QTest::newRow("moving by arrow keeps the mark")
            << QStringList { "mark", "previous", "next" }
            << States { MarkedForReview, NotAnswered, NotVisited, NotVisited } << 1;
        // Question 1 is jumped over and stays not visited. Only being shown counts as a visit.
        QTest::newRow("a palette jump visits only its question")
            << QStringList { "goto 2" } << States { NotAnswered, NotVisited, NotAnswered, NotVisited } << 2;
        QTest::newRow("marking the last question stays on it")
            << QStringList { "goto 3", "choose 1", "mark" }
            << States { NotAnswered, NotVisited, NotVisited, AnsweredAndMarkedForReview } << 3;
        QTest::newRow("save on the last question unmarks and stays")
            << QStringList { "goto 3", "mark", "save" } << States { NotAnswered, NotVisited, NotVisited, NotAnswered }
            << 3;
        // The second key press acts on the question that the first one moved to, so two questions
        // are marked and the third is current.
        QTest::newRow("the M key marks and moves on")
            << QStringList { "key M", "key M" } << States { MarkedForReview, MarkedForReview, NotAnswered, NotVisited }
            << 2;
    }
    void paletteStates()
    {
        QFETCH(QStringList, steps);
        QFETCH(States, states);
        QFETCH(int, current);
        auto model = session(
            { question("a", "physics"), question("b", "physics"), question("c", "maths"), question("d", "maths") });
        // Attached before the steps are played, so that it watches each change signal. In fatal
        // mode it aborts the run as soon as the model breaks the item model contract.
        QAbstractItemModelTester tester(model->palette(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        play(*model, steps);
        QCOMPARE(statesOf(*model->palette()), states);
        QCOMPARE(model->currentIndex(), current);

        // The legend counts what the cells show.
        const QuizPaletteLegendModel* legend = model->paletteLegend();
        // The legend is compared with a count over the expected states, so each entry must agree
        // with the cells, including states that no question is in.
        for (int row = 0; row < legend->rowCount(); ++row) {
            const QModelIndex entry = legend->index(row);
            const auto state = QuestionStates::QuestionState(entry.data(QuizPaletteLegendModel::StateRole).toInt());
            QCOMPARE(entry.data(QuizPaletteLegendModel::CountRole).toInt(), int(states.count(state)));
            QCOMPARE(entry.data(QuizPaletteLegendModel::LabelRole).toString(), QuestionStates::text(state));
        }
        // And the snapshot keeps the marks and visits.
        const RunningAttempt kept = model->snapshot();
        // The snapshot holds no combined state, just a visited flag and a mark per question. A
        // question is marked in two of the five states, with or without an answer.
        for (int row = 0; row < int(states.size()); ++row) {
            QCOMPARE(bool(kept.visited[std::size_t(row)]), states[row] != QuestionStates::NotVisited);
            QCOMPARE(bool(kept.markedForReview[std::size_t(row)]),
                states[row] == QuestionStates::MarkedForReview
                    || states[row] == QuestionStates::AnsweredAndMarkedForReview);
        }
    }

    // An answer marked for review is scored like any other.
    void markedAnswersAreScored()
    {
        // The first question gets the right option and the second a wrong one, and both are
        // marked. Marking the last question does not move on, and submission must find one
        // correct, one wrong and nothing unattempted.
        auto model = session({ question("a", "physics"), question("b", "physics") });
        play(*model, { "choose 1", "mark", "choose 0", "mark" });
        QCOMPARE(statesOf(*model->palette()),
            (States { QuestionStates::AnsweredAndMarkedForReview, QuestionStates::AnsweredAndMarkedForReview }));
        auto result = submitAndWait(*model);
        QVERIFY(result);
        QCOMPARE(result->result().correctCount, qint64(1));
        QCOMPARE(result->result().wrongCount, qint64(1));
        QCOMPARE(result->result().unattempted, qint64(0));
    }

    // The legend announces only the counts that move; the filter follows states as they change.
    void theLegendAndTheFilterFollowTheCells()
    {
        auto model = session({ question("a", "physics"), question("b", "physics"), question("c", "maths") });
        QuizPaletteLegendModel* legend = model->paletteLegend();
        QuizPaletteFilterModel* filter = model->paletteFilter();
        QAbstractItemModelTester legendTester(legend, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QAbstractItemModelTester filterTester(filter, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Lists the question numbers the filter lets through. They count from 1, whereas the
        // question index used for navigation counts from 0.
        auto shown = [&] {
            QList<int> numbers;
            for (int row = 0; row < filter->rowCount(); ++row)
                numbers.append(filter->index(row, 0).data(QuizPaletteModel::NumberRole).toInt());
            return numbers;
        };
        QCOMPARE(shown(), (QList<int> { 1, 2, 3 }));

        // The spies are made after the session has started, so the visit to the first question is
        // not among the counted signals.
        QSignalSpy counts(legend, &QAbstractItemModel::dataChanged);
        QSignalSpy prompt(model.get(), &QuizSessionModel::submitPromptChanged);
        model->choose(1); // not answered → answered
        // One question left a state and entered another, so exactly two legend rows change, one
        // signal each. The legend's row number equals the value of the state it counts.
        QCOMPARE(counts.count(), 2);
        QCOMPARE(counts.at(0).at(0).value<QModelIndex>().row(), int(QuestionStates::NotAnswered));
        QCOMPARE(counts.at(1).at(0).value<QModelIndex>().row(), int(QuestionStates::Answered));
        QVERIFY(prompt.count() > 0);
        counts.clear();
        model->choose(2); // another option: no count moves
        QCOMPARE(counts.count(), 0);

        QSignalSpy filterState(filter, &QuizPaletteFilterModel::stateChanged);
        filter->setState(QuestionStates::Answered);
        QCOMPARE(filterState.count(), 1);
        QCOMPARE(shown(), QList<int> { 1 });
        // Question 1 becomes answered and marked, which is a state of its own, so a filter on
        // answered must drop it. The session moves to question 2, which is now visited and not
        // answered.
        model->markForReviewAndNext(); // question 1 leaves the answered ones
        QCOMPARE(shown(), QList<int> {});
        filter->setState(QuestionStates::NotAnswered);
        QCOMPARE(shown(), QList<int> { 2 });
        model->choose(0); // and question 2 leaves the unanswered ones
        QCOMPARE(shown(), QList<int> {});
        filter->setState(QuestionStates::NotVisited);
        QCOMPARE(shown(), QList<int> { 3 });
        QCOMPARE(filter->index(0, 0).data(QuizPaletteModel::QuestionIndexRole).toInt(), 2);

        filterState.clear();
        // Values outside the states are ignored: the filter keeps its state and sends no signal.
        // AllStates is the one value accepted besides the states themselves, and it brings every
        // question back.
        filter->setState(7); // no such state
        filter->setState(-2);
        QCOMPARE(filterState.count(), 0);
        QCOMPARE(filter->state(), int(QuestionStates::NotVisited));
        filter->setState(QuizPaletteFilterModel::AllStates);
        QCOMPARE(shown(), (QList<int> { 1, 2, 3 }));
    }

    // The ledger on its own: spans open and close with the question shown, times carried over
    // are kept, and a clock that goes back adds nothing.
    void theTimeLedger_data()
    {
        // carried holds the milliseconds each question brings from before. The two expected
        // columns differ by rounding: millis are exact, and seconds go to the nearest whole, with
        // halves going up.
        QTest::addColumn<QList<qint64>>("carried");
        QTest::addColumn<QStringList>("steps"); // "start 0", "switch 1", "stop", "wait 1500"
        QTest::addColumn<QList<qint64>>("millis");
        QTest::addColumn<QList<qint64>>("seconds");

        const QList<qint64> none { 0, 0, 0 };
        // Switching does not start the ledger. Until start is called no span is open, so neither
        // wait is counted.
        QTest::newRow("nothing runs before the start")
            << none << QStringList { "wait 5000", "switch 1", "wait 1000" } << none << none;
        QTest::newRow("one open span counts up to now") << none << QStringList { "start 0", "wait 2400" }
                                                        << QList<qint64> { 2400, 0, 0 } << QList<qint64> { 2, 0, 0 };
        // Question 0 gets 1500 and later 1000, together 2500, which rounds to 3 seconds. Question
        // 2 gets 700, which rounds to 1. The sum is rounded, not each span.
        QTest::newRow("switching closes one span and opens the next")
            << none << QStringList { "start 0", "wait 1500", "switch 2", "wait 700", "switch 0", "wait 1000" }
            << QList<qint64> { 2500, 0, 700 } << QList<qint64> { 3, 0, 1 };
        // After a stop, a switch changes nothing either: time stays uncounted.
        QTest::newRow("stopped, time passes uncounted")
            << none << QStringList { "start 1", "wait 1000", "stop", "wait 9000", "switch 2", "wait 9000" }
            << QList<qint64> { 0, 1000, 0 } << QList<qint64> { 0, 1, 0 };
        QTest::newRow("carried over times grow")
            << QList<qint64> { 4000, 500, 0 } << QStringList { "start 1", "wait 1000" }
            << QList<qint64> { 4000, 1500, 0 } << QList<qint64> { 4, 2, 0 };
        // The span of question 0 would be -3000 and counts as 0. The next span is measured from
        // the earlier reading, so its 1000 are counted in full.
        QTest::newRow("a clock that goes back adds nothing")
            << none << QStringList { "start 0", "wait -3000", "switch 1", "wait 1000" } << QList<qint64> { 0, 1000, 0 }
            << QList<qint64> { 0, 1, 0 };
        QTest::newRow("a question out of range opens nothing")
            << none << QStringList { "start 5", "wait 1000" } << none << none;
    }
    void theTimeLedger()
    {
        QFETCH(QList<qint64>, carried);
        QFETCH(QStringList, steps);
        QFETCH(QList<qint64>, millis);
        QFETCH(QList<qint64>, seconds);
        // Starts far from zero because the ledger must count differences between readings. The
        // ledger's clock holds a reference to this variable, so a wait step takes effect by
        // changing it.
        qint64 now = 1000000;
        QuestionTimeLedger ledger({ carried.begin(), carried.end() }, [&now] { return now; });
        for (const QString& step : steps) {
            const QStringList words = step.split(QLatin1Char(' '));
            if (words[0] == QLatin1String("start"))
                ledger.start(words[1].toInt());
            else if (words[0] == QLatin1String("switch"))
                ledger.switchTo(words[1].toInt());
            else if (words[0] == QLatin1String("stop"))
                ledger.stop();
            else
                now += words[1].toLongLong();
        }
        QCOMPARE(ledger.millis(), std::vector<qint64>(millis.begin(), millis.end()));
        QCOMPARE(ledger.seconds(), std::vector<qint64>(seconds.begin(), seconds.end()));
    }

    // The quiz times each question while it is shown, across moves, palette jumps and returns,
    // and stops at submission; the result keeps the seconds by question id.
    void eachQuestionIsTimedWhileShown()
    {
        // Question a is shown for 5000 and then 2000, b for 3000 and then 1400, c never and d for
        // 600. That gives 7000, 4400, 0 and 600 milliseconds, or 7, 4, 0 and 1 seconds.
        auto model = session(
            { question("a", "physics"), question("b", "physics"), question("c", "maths"), question("d", "maths") });
        m_millis += 5000;
        model->next();
        m_millis += 3000;
        model->goTo(0); // back by the palette
        m_millis += 2000;
        model->markForReviewAndNext();
        m_millis += 1400;
        model->goTo(3);
        m_millis += 600;
        QCOMPARE(model->questionSeconds(), (std::vector<qint64> { 7, 4, 0, 1 }));
        QCOMPARE(model->snapshot().questionMillis, (std::vector<qint64> { 7000, 4400, 0, 600 }));

        QSignalSpy finished(model.get(), &QuizSessionModel::finished);
        // The task is kept instead of awaited at once, so that the clock can jump a minute between
        // the submission and its end. Timing must have stopped by the time submit() hands back
        // control, or d would gain 60 seconds.
        QCoro::Task<void> submitting = model->submit();
        m_millis += 60000; // while the result is stored
        await(std::move(submitting));
        QCOMPARE(finished.count(), 1);
        std::unique_ptr<QuizResultModel> result(finished.first().first().value<QuizResultModel*>());
        // Each question has an entry, in question order, and the one never shown is kept with 0.
        const TestResult::QuestionSeconds expected { { "a", 7 }, { "b", 4 }, { "c", 0 }, { "d", 1 } };
        QCOMPARE(result->result().questionSeconds, expected);
        QCOMPARE(m_progress->testResults().front().questionSeconds, expected);
    }

    void aTickNotifiesOnlyTheCountdown()
    {
        auto model = session({ question("a", "physics"), question("b", "physics") }, 61);
        // Every notify signal of the session, by its name.
        const QMetaObject* meta = model->metaObject();
        std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaMethod notify = meta->property(i).notifySignal();
            if (notify.isValid())
                spies.emplace_back(QString::fromLatin1(notify.name()), std::make_unique<QSignalSpy>(model.get(), notify));
        }
        // Returns the names of the signals sent since the last call and clears the spies, so each
        // check covers just the steps before it. Sorting makes the result independent of the order
        // in which the properties are declared.
        auto signalled = [&] {
            QStringList names;
            for (const auto& [name, spy] : spies) {
                if (!spy->isEmpty())
                    names.append(name);
                spy->clear();
            }
            names.sort();
            return names;
        };
        QSignalSpy paletteChanges(model->palette(), &QAbstractItemModel::dataChanged);

        m_ticker->fire(); // 61 → 60: the last minute begins
        QCOMPARE(signalled(), (QStringList { "lastMinuteChanged", "remainingSecondsChanged", "timeLabelChanged" }));
        // From 60 to 59 the session is already in its last minute, so that property must not be
        // announced again.
        m_ticker->fire();
        QCOMPARE(signalled(), (QStringList { "remainingSecondsChanged", "timeLabelChanged" }));
        QCOMPARE(paletteChanges.count(), 0);
    }

    void thePaletteChangesRowByRow()
    {
        // Checks that a change touches as few palette rows and roles as possible, so a view need
        // not redraw the other cells. The steps build on each other: question 1 is visited,
        // answered, answered differently, cleared and bookmarked.
        auto model = session({ question("a", "physics"), question("b", "physics"), question("c", "maths") });
        QuizPaletteModel* palette = model->palette();
        QAbstractItemModelTester tester(palette, QAbstractItemModelTester::FailureReportingMode::Fatal);
        auto cell = [&](int row, QuizPaletteModel::Role role) { return palette->data(palette->index(row), role); };
        QCOMPARE(palette->rowCount(), 3);
        QCOMPARE(cell(2, QuizPaletteModel::NumberRole).toInt(), 3);
        QVERIFY(cell(0, QuizPaletteModel::CurrentRole).toBool());

        QSignalSpy changes(palette, &QAbstractItemModel::dataChanged);
        QSignalSpy answered(model.get(), &QuizSessionModel::answeredCountChanged);
        QSignalSpy answer(model.get(), &QuizSessionModel::currentAnswerChanged);
        model->next();
        // The old and the new current cell, which is now visited too.
        QCOMPARE(changes.count(), 2);
        QCOMPARE(changes.at(0).at(0).value<QModelIndex>().row(), 0);
        // The old cell merely stops being current, since its state stays not answered. The new one
        // also goes from not visited to not answered, which adds the two state roles.
        QCOMPARE(changes.at(0).at(2).value<QList<int>>(), QList<int> { QuizPaletteModel::CurrentRole });
        QCOMPARE(changes.at(1).at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(changes.at(1).at(2).value<QList<int>>(),
            (QList<int> { QuizPaletteModel::CurrentRole, QuizPaletteModel::StateRole, QuizPaletteModel::StateTextRole }));
        QVERIFY(!cell(0, QuizPaletteModel::CurrentRole).toBool());
        QVERIFY(cell(1, QuizPaletteModel::CurrentRole).toBool());

        // These two spies are cleared, but the one on the answered count is not, so its figures
        // run on through the test: 1 after the first choice, still 1 after another option, 2 once
        // the answer is cleared.
        changes.clear();
        answer.clear();
        model->choose(3);
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).value<QModelIndex>().row(), 1);
        QCOMPARE(changes.first().at(1).value<QModelIndex>().row(), 1);
        QCOMPARE(changes.first().at(2).value<QList<int>>(),
            (QList<int> { QuizPaletteModel::AnsweredRole, QuizPaletteModel::StateRole, QuizPaletteModel::StateTextRole }));
        QVERIFY(cell(1, QuizPaletteModel::AnsweredRole).toBool());
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answer.count(), 1);

        // Another option of an answered question changes the answer, not the cell.
        changes.clear();
        model->choose(0);
        QCOMPARE(changes.count(), 0);
        QCOMPARE(answered.count(), 1);
        QCOMPARE(answer.count(), 2);

        // The answered count falls from 1 to 0, which is one more signal and one more change of
        // the cell.
        model->clearResponse();
        QCOMPARE(changes.count(), 1);
        QVERIFY(!cell(1, QuizPaletteModel::AnsweredRole).toBool());
        QCOMPARE(answered.count(), 2);

        changes.clear();
        model->toggleBookmark();
        QCOMPARE(changes.count(), 1);
        QCOMPARE(changes.first().at(0).value<QModelIndex>().row(), 1);
        QVERIFY(cell(1, QuizPaletteModel::BookmarkedRole).toBool());
        QVERIFY(!cell(0, QuizPaletteModel::BookmarkedRole).toBool());
    }

    void keyboardMap_data()
    {
        // taken holds, for each key in turn, whether the model used it. index and answer describe
        // the session after the last key, where -1 means no answer, and leaveRequests counts how
        // often leaving was asked for.
        QTest::addColumn<QList<int>>("keys");
        QTest::addColumn<bool>("submitted");
        QTest::addColumn<QList<bool>>("taken");
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("answer");
        QTest::addColumn<int>("leaveRequests");

        // Each quiz has three questions of four options, and starts on the first.
        QTest::newRow("letters choose") << QList<int> { Qt::Key_C } << false << QList<bool> { true } << 0 << 2 << 0;
        QTest::newRow("digits choose") << QList<int> { Qt::Key_4 } << false << QList<bool> { true } << 0 << 3 << 0;
        // B chooses option 1 and the digit 1 then replaces it with option 0, so digits count from
        // one while the answer is stored from zero.
        QTest::newRow("A and 1 are the first")
            << QList<int> { Qt::Key_B, Qt::Key_1 } << false << QList<bool> { true, true } << 0 << 0 << 0;
        QTest::newRow("beyond the options")
            << QList<int> { Qt::Key_E, Qt::Key_5 } << false << QList<bool> { false, false } << 0 << -1 << 0;
        QTest::newRow("right and left") << QList<int> { Qt::Key_Right, Qt::Key_Right, Qt::Key_Left } << false
                                        << QList<bool> { true, true, true } << 1 << -1 << 0;
        // The key is taken although there is nowhere to go, so it does not pass on to another
        // handler.
        QTest::newRow("left at the first")
            << QList<int> { Qt::Key_Left } << false << QList<bool> { true } << 0 << -1 << 0;
        QTest::newRow("delete clears") << QList<int> { Qt::Key_A, Qt::Key_Delete } << false
                                       << QList<bool> { true, true } << 0 << -1 << 0;
        QTest::newRow("escape asks to leave")
            << QList<int> { Qt::Key_Escape } << false << QList<bool> { true } << 0 << -1 << 1;
        QTest::newRow("other keys pass") << QList<int> { Qt::Key_Space, Qt::Key_Return } << false
                                         << QList<bool> { false, false } << 0 << -1 << 0;
        // After submission each key is refused, even Escape, so the answers can no longer change
        // and no leave request is sent.
        QTest::newRow("nothing once submitted") << QList<int> { Qt::Key_A, Qt::Key_Right, Qt::Key_Escape, Qt::Key_Delete }
                                                << true << QList<bool> { false, false, false, false } << 0 << -1 << 0;
    }
    void keyboardMap()
    {
        QFETCH(QList<int>, keys);
        QFETCH(bool, submitted);
        QFETCH(QList<bool>, taken);
        QFETCH(int, index);
        QFETCH(int, answer);
        QFETCH(int, leaveRequests);

        auto model = session({ question("a", "physics"), question("b", "physics"), question("c", "physics") });
        QSignalSpy leave(model.get(), &QuizSessionModel::leaveRequested);
        QSignalSpy finished(model.get(), &QuizSessionModel::finished);
        // Not awaited, so the keys below arrive as soon as the session counts as submitted.
        if (submitted)
            model->runSubmit();
        QList<bool> took;
        for (int key : keys)
            took.append(model->handleKey(key));
        QCOMPARE(took, taken);
        QCOMPARE(model->currentIndex(), index);
        QCOMPARE(model->currentAnswer(), answer);
        QCOMPARE(leave.count(), leaveRequests);
        if (submitted) {
            // The submission may still be running here. Waiting for its end keeps the model from
            // being destroyed in the middle and gives the test the result it has to delete.
            QTRY_COMPARE(finished.count(), 1);
            delete finished.first().first().value<QuizResultModel*>();
        }
    }

    void bookmarksGoThroughTheProgressHolder()
    {
        auto model = session({ question("a", "physics"), question("b", "physics") });
        QSignalSpy changes(model.get(), &QuizSessionModel::currentBookmarkedChanged);
        model->toggleBookmark();
        QVERIFY(model->currentBookmarked());
        QVERIFY(changes.count() > 0);
        model->next();
        QVERIFY(!model->currentBookmarked());
        // Bypasses the session and toggles the bookmark in the provider. The session must show it
        // at once for its current question, which proves that it reads the provider and keeps no
        // copy of its own.
        m_progress->runToggleBookmark(QStringLiteral("b"));
        QVERIFY(model->currentBookmarked());
        QCOMPARE(m_progress->bookmarkedQuestionIds(), (QStringList { "a", "b" }));
    }

    void autoSubmitsOnTheTickAfterZero()
    {
        auto model = session({ question("a", "physics"), question("b", "physics") }, 5);
        QSignalSpy finished(model.get(), &QuizSessionModel::finished);
        QVERIFY(m_ticker->running);
        QStringList labels { model->timeLabel() };
        // Five ticks take the countdown from 5 to 0, and 00:00 is still shown with the quiz open.
        // The sixth tick submits, so the student has the full last second.
        for (int i = 0; i < 5; ++i) {
            m_ticker->fire();
            labels.append(model->timeLabel());
        }
        QCOMPARE(labels, (QStringList { "00:05", "00:04", "00:03", "00:02", "00:01", "00:00" }));
        QVERIFY(!model->submitted());
        m_ticker->fire();
        QVERIFY(model->submitted());
        QVERIFY(!m_ticker->running);
        QTRY_COMPARE(finished.count(), 1);
        std::unique_ptr<QuizResultModel> result(finished.first().first().value<QuizResultModel*>());
        QCOMPARE(result->endNote(), QString::fromUtf8("Time's up \xE2\x80\x94 your answers were submitted."));
        // The tick that submits adds no second, so the time taken equals the duration of 5 and not
        // 6.
        QCOMPARE(m_progress->testResults().front().timeTakenSeconds, qint64(5));
        QCOMPARE(m_progress->testResults().front().unattempted, qint64(2));
    }

    void manualAndAutomaticSubmitStoreOneResult()
    {
        // Answers the cutoff request after 30 milliseconds. That holds the submission open long
        // enough for the test to act while it is pending.
        DelayedJeeRepository fresh(*m_content, std::chrono::milliseconds(30));
        // With a duration of 0 the next tick would submit by itself, which sets up the race
        // between the clock and the student.
        auto model = session({ question("a", "physics") }, 0, QStringLiteral("practice-phy-kin"), &fresh);
        QSignalSpy finished(model.get(), &QuizSessionModel::finished);
        model->choose(0);
        model->runSubmit(); // waits for the estimate
        QVERIFY(model->submitted());
        QCOMPARE(m_progress->testResultCount(), 0);
        m_ticker->fire();   // the countdown reaches its end meanwhile
        model->runSubmit(); // and a second press
        QVERIFY(!model->canLeave());
        QTRY_COMPARE(finished.count(), 1);
        // Longer than the repository's delay, so a second submission, had one begun, would have
        // time to finish and be counted.
        QTest::qWait(50);
        QCOMPARE(finished.count(), 1);
        std::unique_ptr<QuizResultModel> result(finished.first().first().value<QuizResultModel*>());
        QVERIFY2(result->endNote().isEmpty(), "the student submitted before the clock ran out");
        QCOMPARE(m_progress->testResultCount(), 1);
        QCOMPARE(m_progress->errorLogQuestionIds(), QStringList { "a" });
        m_store->waitForWrites();
        // Looks in the file itself for the quiz title, which must appear once, so a duplicate
        // record on disk would be caught as well as one in memory.
        QCOMPARE(readAll(preferencesFile()).count("Kinematics Practice"), 1);
    }

    // The second row's id already ends in a number of the same form as the stamp. It must be kept
    // whole and get the submission time appended too, giving errorlog-1767225000000-1767225600123.
    void resultIdIsTestIdAndSubmissionMillis_data()
    {
        QTest::addColumn<QString>("testId");
        QTest::newRow("chapter practice") << "practice-phy-kin";
        QTest::newRow("already stamped") << "errorlog-1767225000000";
    }
    void resultIdIsTestIdAndSubmissionMillis()
    {
        QFETCH(QString, testId);
        auto model = session({ question("a", "physics") }, 60, testId);
        auto result = submitAndWait(*model);
        QVERIFY(result);
        QCOMPARE(result->result().id, testId + QStringLiteral("-1767225600123"));
        QCOMPARE(result->result().testId, testId);
        QCOMPARE(result->result().dateTaken.dateTime, m_clock.now());
    }

    void aFailedEstimateStillStoresAndShowsTheAttempt()
    {
        QTemporaryDir broken;
        copyFixtureAssets(broken.path());
        // Cuts the cutoff table off in the middle of its JSON before the repository is created, so
        // the estimate fails. The score does not depend on it: percentile and rank fall to 0,
        // while the 4 marks are kept and the attempt is stored.
        writeAll(broken.path() + QStringLiteral("/assets/data/rank_cutoffs.json"), "[{");
        LocalJeeRepository content(broken.path());
        auto model = session({ question("a", "physics") }, 60, QStringLiteral("t"), &content);
        model->choose(1);
        auto result = submitAndWait(*model);
        QVERIFY(result);
        QCOMPARE(result->result().percentile, 0.0);
        QCOMPARE(result->result().allIndiaRank, qint64(0));
        QCOMPARE(result->result().score, 4.0);
        QCOMPARE(m_progress->testResultCount(), 1);
    }

    // Replaces what init() made by a chain over an unreadable preferences file. The student must
    // still get a result page with the right figures, and the file must keep its bytes instead of
    // being overwritten by a fresh one.
    void aFailedStoreStillOpensTheResult()
    {
        m_progress.reset();
        m_progressRepository.reset();
        m_store.reset();
        writeAll(preferencesFile(), "{corrupt");
        m_store = std::make_shared<PreferencesStore>(preferencesFile());
        m_progressRepository = std::make_unique<LocalUserProgressRepository>(m_store);
        m_progress = std::make_unique<UserProgressProvider>(*m_progressRepository);
        auto model = session({ question("a", "physics") });
        model->choose(0);
        auto result = submitAndWait(*model);
        QVERIFY(result);
        QCOMPARE(result->result().wrongCount, qint64(1));
        QCOMPARE(readAll(preferencesFile()), QByteArray("{corrupt"));
    }

    void aClosedQuizStoresNothing()
    {
        DelayedJeeRepository fresh(*m_content, std::chrono::milliseconds(30));
        auto model = session({ question("a", "physics") }, 1, QStringLiteral("t"), &fresh);
        QSignalSpy finished(model.get(), &QuizSessionModel::finished);
        model->choose(0);
        // Runs up to the delayed estimate and waits there, with nothing stored yet. Closing at
        // this point must cancel the rest.
        model->runSubmit();
        QCOMPARE(m_progress->testResultCount(), 0); // still waiting for the estimate
        model->close();
        // Well past the 30 milliseconds of the delay, so a submission that survived the close
        // would have stored its result by now.
        QTest::qWait(100);
        QCOMPARE(finished.count(), 0);
        QCOMPARE(m_progress->testResultCount(), 0);
        QVERIFY(m_progress->errorLogQuestionIds().isEmpty());

        // This call also points m_ticker at the new session's ticker. Closing must stop it even
        // when no submission was begun.
        auto other = session({ question("a", "physics") }, 0);
        other->close();
        QVERIFY(!m_ticker->running);
    }

    void adsAreAskedOnlyWhenWanted()
    {
        // Built by hand because session() leaves ads off. The ad is preloaded once at start and
        // shown once by the time the submission is done, and a session without the flag does
        // neither.
        QuizConfig config { "mock-1", "Mock", { question("a", "physics") }, 60, true };
        QuizSessionModel model(RunningAttempt::begin(config), *m_progress, *m_content, m_clock,
            std::make_unique<ManualTicker>(), attemptStore(), screenClock());
        model.start();
        QCOMPARE(model.adService().preloadCalls(), 1);
        auto result = submitAndWait(model);
        QVERIFY(result);
        QCOMPARE(model.adService().showCalls(), 1);

        auto plain = session({ question("a", "physics") });
        auto plainResult = submitAndWait(*plain);
        QCOMPARE(plain->adService().preloadCalls() + plain->adService().showCalls(), 0);
    }
};

// Supplies main() with the application object that the awaits and timed waits need for their event
// loop. The test class has Q_OBJECT in a .cpp file, so the generated moc code is included below,
// where the class is already defined.
QTEST_MAIN(QuizSessionTest)
#include "tst_quiz_session.moc"

/*
 * Runs a quiz attempt from its opening to a stored result. The constructor restores the attempt
 * into the answers, the palette and the time ledger, and start sets the ledger and the ticker
 * going. From then on answering and moving about update these together and save a snapshot, while
 * each tick counts down and submits when no time is left. submit stops both clocks, awaits the
 * rank estimate and the storing, and emits finished with a result model. The flags m_started,
 * m_submitted, m_left and m_closed decide which calls still have an effect.
 */
#include "features/quizengine/quiz_session_model.h"

#include "core/di/service_locator.h"
#include "core/navigation/close_guard.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/clock.h"
#include "core/utils/detached_task.h"
#include "core/utils/rank_estimator.h"
#include "data/log_categories.h"
#include "features/quizengine/question_times.h"
#include "features/quizengine/running_attempt_store.h"

#include <QJSEngine>
#include <QPointer>

namespace {

// The attempt, then, when some answers were wrong, their questions for the error log, then the
// review of the logged questions it answered (those just logged included).
QCoro::Task<void> storeAttempt(UserProgressProvider& progress, TestResult result, QStringList wrongQuestionIds,
    QList<ReviewedAnswer> answers, QDate today)
{
    // A failure here or in the error log is not caught, so it skips the later steps and reaches
    // submit, which then treats the attempt as unstored.
    QCoro::Task<void> storing = progress.addTestResult(std::move(result));
    co_await std::move(storing);
    if (!wrongQuestionIds.isEmpty()) {
        QCoro::Task<void> logging = progress.addErrorLogQuestions(std::move(wrongQuestionIds));
        co_await std::move(logging);
    }
    // The review schedule is the holder's to keep: a failed write of it must not make a stored
    // attempt count as unstored, which would offer it again and store it twice.
    QCoro::Task<Outcome<void>> reviewing = attempt(progress.reviewAnswers(std::move(answers), today));
    const Outcome<void> reviewed = co_await std::move(reviewing);
    if (!reviewed.succeeded())
        qCWarning(lcQuiz) << "Storing the review schedule failed:" << reviewed.failure;
}

// `values` made one per question, whatever the attempt held.
std::vector<qint64> oneEach(std::vector<qint64> values, std::size_t questions)
{
    // Missing entries become 0 and surplus ones are dropped.
    values.resize(questions);
    return values;
}

} // namespace

SecondTicker::SecondTicker(QObject* parent)
    : QuizTicker(parent)
{
    // The session takes one second off per tick, so the countdown is right only while this stays
    // at 1000 ms.
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &QuizTicker::ticked);
}

// Takes the attempt apart into members and replays its flags into the palette. visited and
// markedForReview are not moved in the initializer list, so the body can still read them. The
// ticker must not be null, as it is used unchecked, whereas a null store is accepted and simply
// turns saving off. No time runs until start is called.
QuizSessionModel::QuizSessionModel(RunningAttempt attempt, UserProgressProvider& progress, JeeRepository& content,
    const Clock& clock, std::unique_ptr<QuizTicker> ticker, std::shared_ptr<RunningAttemptStore> store,
    QuestionTimeLedger::Clock timeOnScreen, QObject* parent)
    : QObject(parent)
    , m_config(std::move(attempt.config))
    , m_progress(progress)
    , m_content(content)
    , m_clock(clock)
    , m_ticker(std::move(ticker))
    , m_store(std::move(store))
    , m_answers(std::move(attempt.answers))
    , m_palette(int(m_config.questions.size()))
    , m_legend(m_palette)
    , m_filter(m_palette)
    , m_ledger(oneEach(std::move(attempt.questionMillis), m_config.questions.size()), std::move(timeOnScreen))
    , m_bookmarkChanges(std::move(attempt.bookmarkChanges))
    , m_remainingSeconds(attempt.remainingSeconds)
    , m_currentIndex(attempt.currentIndex)
{
    const std::size_t questions = m_config.questions.size();
    // The attempt may hold fewer or more entries than there are questions. Once all three lists
    // are resized, the loop can index them by row.
    m_answers.resize(questions);
    attempt.visited.resize(questions);
    attempt.markedForReview.resize(questions);
    for (std::size_t row = 0; row < questions; ++row) {
        m_palette.setAnswered(int(row), m_answers[row].has_value());
        if (attempt.visited[row])
            m_palette.setVisited(int(row));
        m_palette.setMarked(int(row), attempt.markedForReview[row]);
    }
    // This also marks the opening question as visited, even in a fresh attempt: the palette
    // already stands on row 0, and setCurrent records the visit of an unchanged row too.
    m_palette.setCurrent(m_currentIndex);
    // The submit question counts the questions in each state.
    connect(&m_legend, &QAbstractItemModel::dataChanged, this, &QuizSessionModel::submitPromptChanged);
    connect(m_ticker.get(), &QuizTicker::ticked, this, &QuizSessionModel::tick);
    // The bookmark button and the palette follow bookmarks changed anywhere.
    connect(&m_progress, &UserProgressProvider::bookmarkedQuestionIdsChanged, this, &QuizSessionModel::followBookmarks);
    // The signal only tells of later changes, so bookmarks that already exist are read once here.
    followBookmarks();
}

QuizSessionModel::~QuizSessionModel()
{
    m_ticker->stop();
}

QuizSessionModel* QuizSessionModel::open(QuizConfig config)
{
    return open(RunningAttempt::begin(std::move(config)));
}

QuizSessionModel* QuizSessionModel::open(RunningAttempt attempt)
{
    auto* model = new QuizSessionModel(std::move(attempt), *UserProgressProvider::instance(),
        ServiceLocator::jeeRepository(), Clock::system(), std::make_unique<SecondTicker>(),
        RunningAttemptStore::standard(), QuestionTimeLedger::steadyClock());
    // The model has no parent and nothing here deletes it, so the JavaScript engine is made its
    // owner.
    QJSEngine::setObjectOwnership(model, QJSEngine::JavaScriptOwnership);
    return model;
}

RunningAttempt QuizSessionModel::snapshot() const
{
    // The values are matched by position, so their order has to follow the fields of
    // RunningAttempt.
    RunningAttempt attempt { m_config, m_answers, m_currentIndex, m_remainingSeconds, m_bookmarkChanges, {}, {},
        m_ledger.millis() };
    // The visited and marked flags live only in the palette, so they are read back from it row by
    // row.
    for (int row = 0; row < questionCount(); ++row) {
        attempt.visited.push_back(m_palette.isVisited(row));
        attempt.markedForReview.push_back(m_palette.isMarked(row));
    }
    return attempt;
}

void QuizSessionModel::save()
{
    // After a submission or a leave the kept copy may already be discarded, and saving again would
    // bring a finished attempt back.
    if (!m_started || m_submitted || m_left)
        return;
    // Every save restarts the count, whatever caused it, so the next periodic one comes
    // saveEverySeconds ticks after the latest.
    m_ticksSinceSave = 0;
    if (m_store)
        m_store->save(snapshot());
}

int QuizSessionModel::answeredCount() const
{
    return int(std::count_if(m_answers.begin(), m_answers.end(), [](const auto& answer) { return answer.has_value(); }));
}

QVariantMap QuizSessionModel::currentQuestion() const
{
    if (m_config.questions.empty())
        return {};
    const Question& question = m_config.questions[std::size_t(m_currentIndex)];
    return {
        { QStringLiteral("id"), question.id },
        { QStringLiteral("subjectId"), question.subjectId },
        { QStringLiteral("subjectLabel"), QuizFigures::subjectLabel(question.subjectId) },
        { QStringLiteral("subjectColor"), QuizFigures::subjectColor(question.subjectId) },
        { QStringLiteral("text"), question.text },
        { QStringLiteral("options"), question.options },
        { QStringLiteral("position"), tr("Q%1 / %2").arg(m_currentIndex + 1).arg(questionCount()) },
        { QStringLiteral("marksText"),
            tr("+%1 / -%2 marks")
                .arg(QuizFigures::marksText(question.marks), QuizFigures::marksText(question.negativeMarks)) },
    };
}

int QuizSessionModel::currentAnswer() const
{
    // The answers are sized to the questions, so an empty list means there is no current question
    // to index. The value -1 also stands for a question without an answer.
    if (m_answers.empty())
        return -1;
    return m_answers[std::size_t(m_currentIndex)].value_or(-1);
}

bool QuizSessionModel::currentBookmarked() const
{
    if (m_config.questions.empty())
        return false;
    return m_progress.bookmarkedQuestionIds().contains(m_config.questions[std::size_t(m_currentIndex)].id);
}

QString QuizSessionModel::submitPrompt() const
{
    // With 12 of 30 questions answered, the prompt names 18 as left unattempted.
    const int answered = answeredCount();
    return tr("You have answered %1 of %2 questions.\n%3 question(s) will be left unattempted.\n\n%4")
        .arg(answered)
        .arg(questionCount())
        .arg(questionCount() - answered)
        .arg(m_legend.summary());
}

void QuizSessionModel::start()
{
    if (m_config.showAdOnComplete)
        m_ads.preload();
    // Has to be set before save, which does nothing until then. That first save keeps the attempt
    // even if the student never answers or moves on.
    m_started = true;
    // A resumed attempt may open on a later question, and the time counts towards that one.
    m_ledger.start(m_currentIndex);
    save();
    CloseGuard* guard = CloseGuard::instance();
    guard->hold(this, CloseGuard::RunningTest);
    // A confirmed close of the window gives the attempt up through leave, which discards the kept
    // copy, whereas close keeps it.
    connect(guard, &CloseGuard::closeConfirmed, this, &QuizSessionModel::leave);
    m_ticker->start();
}

// Ends the session without giving up the attempt: the last snapshot stays in the store. After a
// submission the save does nothing, and m_closed keeps submit from emitting finished. A second
// call has no effect.
void QuizSessionModel::close()
{
    if (m_closed)
        return;
    save();
    m_closed = true;
    m_ticker->stop();
    m_ledger.stop();
    CloseGuard::instance()->release(this);
    emit closed();
}

void QuizSessionModel::leave()
{
    // A submitted attempt is not discarded here, because submit drops the kept copy itself once
    // the result is stored.
    if (m_submitted || m_left)
        return;
    // From here on save does nothing, so a later answer or close cannot write the discarded
    // attempt back.
    m_left = true;
    m_ticker->stop();
    m_ledger.stop();
    if (m_store)
        m_store->discard();
    CloseGuard::instance()->release(this);
}

void QuizSessionModel::choose(int option)
{
    // Without questions the answers are empty and m_currentIndex points at nothing, so this test
    // has to come before the lookup.
    if (m_submitted || m_answers.empty())
        return;
    const Question& question = m_config.questions[std::size_t(m_currentIndex)];
    if (option < 0 || option >= question.options.size())
        return;
    setCurrentAnswer(option);
}

void QuizSessionModel::clearResponse()
{
    if (m_submitted || m_answers.empty())
        return;
    setCurrentAnswer(std::nullopt);
}

void QuizSessionModel::setCurrentAnswer(std::optional<int> answer)
{
    std::optional<int>& slot = m_answers[std::size_t(m_currentIndex)];
    const bool wasAnswered = slot.has_value();
    // Choosing the same option again ends here, without a save or a signal.
    if (!assignIfChanged(slot, answer))
        return;
    save();
    emit currentAnswerChanged();
    // Going from option 1 to option 3 changes the answer but not whether there is one, so the
    // palette and the answered count stay as they are.
    if (wasAnswered == answer.has_value())
        return;
    m_palette.setAnswered(m_currentIndex, answer.has_value());
    emit answeredCountChanged();
}

void QuizSessionModel::goTo(int index)
{
    // next on the last question and previous on the first end here, which is why neither checks
    // its own range.
    if (index < 0 || index >= questionCount() || index == m_currentIndex)
        return;
    // The index, the ledger and the palette move before the save, so the snapshot has the new
    // question as current and visited. The signals come last, when every getter already answers
    // for the new question.
    m_currentIndex = index;
    m_ledger.switchTo(index);
    m_palette.setCurrent(index);
    save();
    emit currentIndexChanged();
    emit currentQuestionChanged();
    emit currentAnswerChanged();
    emit currentBookmarkedChanged();
    emit isFirstChanged();
    emit isLastChanged();
}

void QuizSessionModel::next()
{
    goTo(m_currentIndex + 1);
}

void QuizSessionModel::previous()
{
    goTo(m_currentIndex - 1);
}

void QuizSessionModel::saveAndNext()
{
    if (m_submitted || m_answers.empty())
        return;
    m_palette.setMarked(m_currentIndex, false);
    // next saves as well, but not on the last question, where goTo returns early. Without this
    // save the cleared mark would not be kept until some later one.
    save();
    next();
}

void QuizSessionModel::markForReviewAndNext()
{
    if (m_submitted || m_answers.empty())
        return;
    // Sets the mark instead of toggling it, so using this twice leaves the question marked;
    // saveAndNext takes the mark off.
    m_palette.setMarked(m_currentIndex, true);
    save();
    next();
}

void QuizSessionModel::toggleBookmark()
{
    if (m_config.questions.empty())
        return;
    const QString id = m_config.questions[std::size_t(m_currentIndex)].id;
    // The new state is the opposite of what the provider reports now, so it has to be worked out
    // before the toggle is started.
    m_bookmarkChanges.insert(id, !currentBookmarked());
    save();
    m_progress.runToggleBookmark(id);
}

void QuizSessionModel::followBookmarks()
{
    const QStringList bookmarked = m_progress.bookmarkedQuestionIds();
    // Every row is passed on, but setBookmarked ignores those that have not changed, so only
    // changed cells are repainted.
    for (int row = 0; row < questionCount(); ++row)
        m_palette.setBookmarked(row, bookmarked.contains(m_config.questions[std::size_t(row)].id));
    emit currentBookmarkedChanged();
}

void QuizSessionModel::requestLeave()
{
    if (canLeave())
        emit leaveRequested();
}

// Returns whether the key was used. The arrows count as used even at either end of the quiz, where
// goTo does nothing.
bool QuizSessionModel::handleKey(int key)
{
    if (m_submitted)
        return false;
    const qsizetype options
        = m_config.questions.empty() ? 0 : m_config.questions[std::size_t(m_currentIndex)].options.size();
    // Letters and digits lead to the same 0-based option: both C and 3 give 2.
    int choice = -1;
    if (key >= Qt::Key_A && key <= Qt::Key_D)
        choice = key - Qt::Key_A;
    else if (key >= Qt::Key_1 && key <= Qt::Key_4)
        choice = key - Qt::Key_1;
    // A key for an option the question lacks is left unused: with three options, D gives 3, fails
    // this test, matches no case below and returns false.
    if (choice >= 0 && choice < options) {
        choose(choice);
        return true;
    }
    switch (key) {
    case Qt::Key_Left:
        previous();
        return true;
    case Qt::Key_Right:
        next();
        return true;
    case Qt::Key_Delete:
        clearResponse();
        return true;
    case Qt::Key_M:
        markForReviewAndNext();
        return true;
    case Qt::Key_Escape:
        requestLeave();
        return true;
    default:
        return false;
    }
}

void QuizSessionModel::tick()
{
    if (m_submitted)
        return;
    // The tick that reaches zero does not submit; the one after it does. Starting from 2, the
    // ticks give 1, then 0, then the submission.
    if (m_remainingSeconds > 0) {
        // Compared with the value after the decrement, so lastMinuteChanged is emitted only on the
        // tick that crosses the limit.
        const bool wasLastMinute = lastMinute();
        --m_remainingSeconds;
        if (++m_ticksSinceSave >= saveEverySeconds)
            save();
        emit remainingSecondsChanged();
        emit timeLabelChanged();
        if (lastMinute() != wasLastMinute)
            emit lastMinuteChanged();
        return;
    }
    m_ticker->stop();
    // Must be set before runSubmit, because submit copies the ending into a local before it first
    // waits.
    m_ending = QuizResultModel::Ending::TimeUp;
    runSubmit();
}

void QuizSessionModel::runSubmit()
{
    runDetached(submit(), "Submitting the quiz");
}

QCoro::Task<void> QuizSessionModel::submit()
{
    // The student and the countdown can both get here; the first call wins and later ones end at
    // once.
    if (m_submitted)
        co_return;
    // Kept as it stands, in case the submission does not get to store the result.
    save();
    // Set after the save, which would do nothing otherwise, and before the first wait, so that no
    // second submission can slip in.
    m_submitted = true;
    m_ticker->stop();
    m_ledger.stop();
    // Closing the window now would lose the result: the close waits until it is stored.
    CloseGuard::instance()->hold(this, CloseGuard::StoringResult);
    emit submittedChanged();

    // The session may be destroyed while this coroutine waits, so whatever is needed later is
    // copied into locals and self is tested before each use. progress and clock are only
    // references, so the objects behind them have to outlive the submission.
    QPointer<QuizSessionModel> self(this);
    const std::shared_ptr<RunningAttemptStore> store = m_store;
    const QuizConfig config = m_config;
    const QuizFigures::Answers answers = m_answers;
    // With a duration of 3600 s and 600 s remaining, the attempt took 3000 s.
    const qint64 timeTaken = config.durationSeconds - m_remainingSeconds;
    const std::vector<qint64> questionSeconds = m_ledger.seconds();
    const QuizFigures::Score score = QuizFigures::score(config.questions, answers);
    UserProgressProvider& progress = m_progress;
    const Clock& clock = m_clock;
    const QuizResultModel::Ending ending = m_ending;

    // A failed estimate must not cost the attempt: it is stored with the empty estimate.
    RankEstimator estimator(m_content);
    QCoro::Task<Outcome<RankEstimate>> estimating = attempt(estimator.estimate(score.scaledScore));
    const Outcome<RankEstimate> estimated = co_await std::move(estimating);
    if (!estimated.succeeded())
        qCWarning(lcQuiz) << "Rank estimate failed:" << estimated.failure;
    const RankEstimate estimate = estimated.value.value_or(RankEstimate {});
    // Nothing has been stored at this point, so stopping here leaves the copy saved at the start
    // in the store.
    if (!self || self->m_closed)
        co_return;

    TestResult result = QuizFigures::resultOf(config.testId, config.title, clock.now(), score, timeTaken);
    // The times are stored by question id; QuizResultModel brings them back into question order.
    result.questionSeconds = QuestionTimes::byQuestionId(config.questions, questionSeconds);
    result.percentile = estimate.percentile;
    result.allIndiaRank = estimate.rank;

    QList<ReviewedAnswer> reviewed = reviewedAnswers(config.questions, answers);
    // The review is dated by the local calendar day, which can differ from the UTC one: 20:00 UTC
    // is already 01:30 of the next day in India.
    const QDate answeredOn = result.dateTaken.dateTime.toLocalTime().date();
    // Storing may fail; the result page still opens, so the attempt is never lost to a stuck page.
    QCoro::Task<Outcome<void>> storing
        = attempt(storeAttempt(progress, result, score.wrongQuestionIds, std::move(reviewed), answeredOn));
    const Outcome<void> stored = co_await std::move(storing);
    // A result that could not be stored leaves the attempt kept, to be offered again.
    if (!stored.succeeded())
        qCWarning(lcQuiz) << "Storing the result failed:" << stored.failure;
    else if (store)
        store->discard();
    // Released whether or not the storing worked, since no write is left to wait for. A closed
    // session that still exists is released too.
    if (self)
        CloseGuard::instance()->release(self);
    if (!self || self->m_closed)
        co_return;

    // Created only after the last test of self, because it has no parent and would otherwise be
    // left without an owner.
    auto* resultModel = new QuizResultModel(result, config.questions, answers, ending);
    QJSEngine::setObjectOwnership(resultModel, QJSEngine::JavaScriptOwnership);
    emit self->finished(resultModel);
    // A handler of finished may destroy the session, so self is tested once more after the emit.
    if (self && config.showAdOnComplete)
        self->m_ads.showIfReady();
}

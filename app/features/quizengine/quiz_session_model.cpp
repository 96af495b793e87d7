#include "quiz_session_model.h"

#include "core/di/service_locator.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/clock.h"
#include "core/utils/detached_task.h"
#include "core/utils/rank_estimator.h"
#include "quiz_result_model.h"

#include <QJSEngine>
#include <QLoggingCategory>

Q_LOGGING_CATEGORY(quizLog, "veltrasa.quiz")

SecondTicker::SecondTicker(QObject* parent)
    : QuizTicker(parent)
{
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &QuizTicker::ticked);
}

QuizSessionModel::QuizSessionModel(QuizConfig config, UserProgressProvider& progress, JeeRepository& content,
    const Clock& clock, std::unique_ptr<QuizTicker> ticker, QObject* parent)
    : QObject(parent)
    , m_config(std::move(config))
    , m_progress(progress)
    , m_content(content)
    , m_clock(clock)
    , m_ticker(std::move(ticker))
    , m_answers(m_config.questions.size())
    , m_remainingSeconds(m_config.durationSeconds)
{
    connect(m_ticker.get(), &QuizTicker::ticked, this, &QuizSessionModel::tick);
    // The bookmark button follows bookmarks changed anywhere.
    connect(&m_progress, &UserProgressProvider::bookmarkedQuestionIdsChanged, this, &QuizSessionModel::changed);
}

QuizSessionModel::~QuizSessionModel()
{
    m_ticker->stop();
}

QuizSessionModel* QuizSessionModel::open(QuizConfig config)
{
    auto* model = new QuizSessionModel(std::move(config), *UserProgressProvider::instance(),
        ServiceLocator::jeeRepository(), Clock::system(), std::make_unique<SecondTicker>());
    QJSEngine::setObjectOwnership(model, QJSEngine::JavaScriptOwnership);
    return model;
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
        { QStringLiteral("position"), QStringLiteral("Q%1 / %2").arg(m_currentIndex + 1).arg(questionCount()) },
        { QStringLiteral("marksText"), QStringLiteral("+%1 / -%2 marks").arg(QuizFigures::marksText(question.marks), QuizFigures::marksText(question.negativeMarks)) },
    };
}

int QuizSessionModel::currentAnswer() const
{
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

QVariantList QuizSessionModel::answeredFlags() const
{
    QVariantList flags;
    for (const auto& answer : m_answers)
        flags.append(answer.has_value());
    return flags;
}

QString QuizSessionModel::submitPrompt() const
{
    const int answered = answeredCount();
    return QStringLiteral("You have answered %1 of %2 questions.\n%3 question(s) will be left unattempted.")
        .arg(answered)
        .arg(questionCount())
        .arg(questionCount() - answered);
}

void QuizSessionModel::start()
{
    if (m_config.showAdOnComplete)
        m_ads.preload();
    m_ticker->start();
}

void QuizSessionModel::close()
{
    m_closed = true;
    m_ticker->stop();
}

void QuizSessionModel::choose(int option)
{
    if (m_submitted || m_answers.empty())
        return;
    const Question& question = m_config.questions[std::size_t(m_currentIndex)];
    if (option < 0 || option >= question.options.size())
        return;
    m_answers[std::size_t(m_currentIndex)] = option;
    emit changed();
}

void QuizSessionModel::clearResponse()
{
    if (m_submitted || m_answers.empty() || !m_answers[std::size_t(m_currentIndex)])
        return;
    m_answers[std::size_t(m_currentIndex)].reset();
    emit changed();
}

void QuizSessionModel::goTo(int index)
{
    if (index < 0 || index >= questionCount() || index == m_currentIndex)
        return;
    m_currentIndex = index;
    emit changed();
}

void QuizSessionModel::next()
{
    goTo(m_currentIndex + 1);
}

void QuizSessionModel::previous()
{
    goTo(m_currentIndex - 1);
}

void QuizSessionModel::toggleBookmark()
{
    if (m_config.questions.empty())
        return;
    m_progress.runToggleBookmark(m_config.questions[std::size_t(m_currentIndex)].id);
}

void QuizSessionModel::tick()
{
    if (m_submitted)
        return;
    if (m_remainingSeconds > 0) {
        --m_remainingSeconds;
        emit changed();
        return;
    }
    m_ticker->stop();
    runSubmit();
}

void QuizSessionModel::runSubmit()
{
    runDetached(submit(), "Submitting the quiz");
}

QCoro::Task<void> QuizSessionModel::submit()
{
    if (m_submitted)
        co_return;
    m_submitted = true;
    m_ticker->stop();
    emit changed();

    QPointer<QuizSessionModel> self(this);
    const QuizConfig config = m_config;
    const QuizFigures::Answers answers = m_answers;
    const qint64 timeTaken = config.durationSeconds - m_remainingSeconds;
    const QuizFigures::Score score = QuizFigures::score(config.questions, answers);
    UserProgressProvider& progress = m_progress;
    const Clock& clock = m_clock;

    // A failed estimate must not cost the attempt: it is stored with the empty estimate.
    RankEstimate estimate;
    try {
        RankEstimator estimator(m_content);
        QCoro::Task<RankEstimate> estimating = estimator.estimate(score.scaledScore);
        estimate = co_await std::move(estimating);
    } catch (const std::exception& error) {
        qCWarning(quizLog) << "Rank estimate failed:" << error.what();
    }
    if (!self || self->m_closed)
        co_return;

    const QDateTime now = clock.now();
    TestResult result;
    result.id = QStringLiteral("%1-%2").arg(config.testId).arg(now.toMSecsSinceEpoch());
    result.testId = config.testId;
    result.testTitle = config.title;
    result.dateTaken = PreciseDateTime { now, 0 };
    result.score = score.total;
    result.totalMarks = score.maximum;
    result.correctCount = score.correct;
    result.wrongCount = score.wrong;
    result.unattempted = score.unattempted;
    result.timeTakenSeconds = timeTaken;
    result.subjectWiseScore = score.subjectWiseScore;
    result.percentile = estimate.percentile;
    result.allIndiaRank = estimate.rank;

    // Storing may fail; the result page still opens, so the attempt is never lost to a stuck page.
    try {
        QCoro::Task<void> storing = progress.addTestResult(result);
        co_await std::move(storing);
        if (!score.wrongQuestionIds.isEmpty()) {
            QCoro::Task<void> logging = progress.addErrorLogQuestions(score.wrongQuestionIds);
            co_await std::move(logging);
        }
    } catch (const std::exception& error) {
        qCWarning(quizLog) << "Storing the result failed:" << error.what();
    }
    if (!self || self->m_closed)
        co_return;

    auto* resultModel = new QuizResultModel(result, config.questions, answers);
    QJSEngine::setObjectOwnership(resultModel, QJSEngine::JavaScriptOwnership);
    emit self->finished(resultModel);
    if (self && config.showAdOnComplete)
        self->m_ads.showIfReady();
}

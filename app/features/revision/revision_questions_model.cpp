#include "features/revision/revision_questions_model.h"

#include "core/di/service_locator.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/clock.h"
#include "core/utils/detached_task.h"
#include "data/log_categories.h"
#include "features/quizengine/quiz_config_builder.h"

#include <QPointer>

namespace {

// The questions of `ids` in their order, ids the bank does not hold left out; an empty set asks
// the bank nothing.
QCoro::Task<SharedPicks<Question>> questionsOf(QStringList ids, JeeRepository& content)
{
    if (ids.isEmpty())
        co_return SharedPicks<Question>();
    QCoro::Task<SharedPicks<Question>> reading = content.getQuestionsByIds(std::move(ids));
    SharedPicks<Question> questions = co_await std::move(reading);
    co_return questions;
}

} // namespace

RevisionQuestionsModel::RevisionQuestionsModel(QObject* parent)
    : RevisionQuestionsModel(
        Bookmarks, *UserProgressProvider::instance(), ServiceLocator::jeeRepository(), Clock::system(), parent)
{
}

RevisionQuestionsModel::RevisionQuestionsModel(
    Kind kind, UserProgressProvider& progress, JeeRepository& content, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_progress(progress)
    , m_content(content)
    , m_clock(clock)
    , m_questions(progress)
{
    m_questions.setHeaderShowsDifficulty(m_kind != Bookmarks);
    connect(&m_load, &LoadState::readyChanged, this, &RevisionQuestionsModel::updateDerived);
    connect(&m_questions, &QAbstractItemModel::rowsRemoved, this, &RevisionQuestionsModel::updateDerived);
    connect(&m_questions, &QAbstractItemModel::modelReset, this, &RevisionQuestionsModel::updateDerived);
}

void RevisionQuestionsModel::setKind(Kind kind)
{
    if (m_kind == kind)
        return;
    m_kind = kind;
    m_questions.setHeaderShowsDifficulty(m_kind != Bookmarks);
    emit kindChanged();
}

void RevisionQuestionsModel::runRefresh()
{
    runDetached(refresh(), "Loading the revision questions");
}

QCoro::Task<SharedPicks<Question>> RevisionQuestionsModel::load() const
{
    switch (m_kind) {
    case Bookmarks:
        return questionsOf(m_progress.bookmarkedQuestionIds(), m_content);
    case ErrorLog:
        break;
    case DueReviews:
        return questionsOf(m_progress.dueReviewQuestionIds(m_clock.now().date()), m_content);
    }
    return questionsOf(m_progress.errorLogQuestionIds(), m_content);
}

QCoro::Task<void> RevisionQuestionsModel::refresh()
{
    QPointer<RevisionQuestionsModel> self(this);
    if (!m_load.ready())
        m_load.begin();
    // GCC 12: keep the task in a variable before co_await-ing it.
    QCoro::Task<Outcome<SharedPicks<Question>>> trying = attempt(load());
    const Outcome<SharedPicks<Question>> outcome = co_await std::move(trying);
    if (!self)
        co_return;
    if (!outcome.succeeded()) {
        m_load.fail(outcome.failure);
        co_return;
    }
    m_questions.setQuestions(outcome.value->copies());
    m_load.succeed();
}

void RevisionQuestionsModel::runToggleBookmark(const QString& questionId)
{
    runDetached(toggleBookmark(questionId), "Changing a bookmark");
}

QCoro::Task<void> RevisionQuestionsModel::toggleBookmark(QString questionId)
{
    return changeThenRefresh([this, questionId] { return m_progress.toggleBookmark(questionId); });
}

void RevisionQuestionsModel::runRemove(const QString& questionId)
{
    runDetached(remove(questionId), "Removing a question from the error log");
}

QCoro::Task<void> RevisionQuestionsModel::remove(QString questionId)
{
    return changeThenRefresh([this, questionId] { return m_progress.removeErrorLogQuestion(questionId); });
}

// The change comes as a function, started only once the busy check has passed. (A member-function
// pointer kept in the coroutine's frame was called through garbage under GCC 12.)
QCoro::Task<void> RevisionQuestionsModel::changeThenRefresh(std::function<QCoro::Task<void>()> change)
{
    // One change at a time: a second tap on the same card would undo the first.
    if (m_busy)
        co_return;
    BusyGuard busy(this, &RevisionQuestionsModel::m_busy, &RevisionQuestionsModel::busyChanged);
    QCoro::Task<Outcome<void>> changing = attempt(change());
    const Outcome<void> changed = co_await std::move(changing);
    if (!busy.ownerAlive())
        co_return;
    // The holder changed its memory before writing, so the list follows even when the write failed.
    if (!changed.succeeded())
        qCWarning(lcStore) << "Storing a change of the revision questions failed:" << changed.failure;
    QCoro::Task<void> refreshing = refresh();
    co_await std::move(refreshing);
}

void RevisionQuestionsModel::runPracticeAll()
{
    if (!m_canPractise)
        return;
    // The tap's time makes each run a test of its own in the history.
    const QString millis = QString::number(m_clock.now().toMSecsSinceEpoch());
    QString idPrefix = QStringLiteral("errorlog-");
    QString title = tr("Error Log Retry");
    if (m_kind == Bookmarks) {
        idPrefix = QStringLiteral("bookmarked-");
        title = tr("Bookmarked Practice");
    } else if (m_kind == DueReviews) {
        idPrefix = QStringLiteral("review-");
        title = tr("Due Review");
    }
    QuizLaunch launch = buildPracticeLaunch(idPrefix + millis, title, m_questions.questions(), QString());
    emit quizReady(QuizSessionModel::open(std::move(*launch.config)));
}

void RevisionQuestionsModel::updateDerived()
{
    const bool loaded = m_load.ready();
    const bool none = m_questions.rowCount() == 0;
    if (assignIfChanged(m_empty, loaded && none))
        emit emptyChanged();
    if (assignIfChanged(m_canPractise, loaded && !none))
        emit canPractiseChanged();
}

/*
 * Lists the chapters of one subject and turns a chosen chapter into a quiz session. load() keeps
 * the chapters of every subject, and showChosenChapters() filters them whenever the subject or the
 * stored chapters change, so switching subjects needs no new read. Starting a practice looks the
 * chapter up by id, fetches its questions in launch() and reports by signal, one start at a time.
 */
#include "features/papers/chapter_practice_view.h"

#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/clock.h"
#include "core/utils/detached_task.h"
#include "data/log_categories.h"
#include "data/models/subject_table.h"
#include "data/repositories/jee_repository.h"
#include "features/quizengine/quiz_config_builder.h"

#include <QPointer>
#include <algorithm>
#include <iterator>

ChapterPracticeView::ChapterPracticeView(JeeRepository& repository, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_clock(clock)
{
}

QVariantList ChapterPracticeView::subjects()
{
    QVariantList subjects;
    for (const SubjectEntry& subject : SubjectTable::all)
        subjects.append(QVariantMap {
            { QStringLiteral("subjectId"), subject.idText() }, { QStringLiteral("label"), subject.labelText() } });
    return subjects;
}

void ChapterPracticeView::setSubjectId(const QString& subjectId)
{
    if (!assignIfChanged(m_subjectId, subjectId))
        return;
    // The chapters are refreshed first, so a handler of the signal finds them matching the new
    // subject.
    showChosenChapters();
    emit subjectIdChanged();
}

void ChapterPracticeView::runLoad()
{
    runDetached(load(), "Loading the chapters of the papers page");
}

QCoro::Task<void> ChapterPracticeView::load()
{
    QPointer<ChapterPracticeView> self(this);
    m_load.begin();
    QCoro::Task<Outcome<SharedList<Chapter>>> reading = attempt(m_repository.getChapters());
    const Outcome<SharedList<Chapter>> chapters = co_await std::move(reading);
    // The view may be gone after the wait; `self` is then null and members must not be touched.
    if (!self)
        co_return;
    if (!chapters.succeeded()) {
        m_load.fail(chapters.failure);
        co_return;
    }
    m_allChapters = **chapters.value;
    showChosenChapters();
    m_load.succeed();
}

void ChapterPracticeView::showChosenChapters()
{
    std::vector<Chapter> chosen;
    std::copy_if(m_allChapters.begin(), m_allChapters.end(), std::back_inserter(chosen),
        [this](const Chapter& chapter) { return chapter.subjectId == m_subjectId; });
    m_chapters.setChapters(std::move(chosen));
}

void ChapterPracticeView::runPracticeByChapter(const QString& chapterId)
{
    runDetached(practiceByChapter(chapterId), "Starting a chapter's practice from the papers page");
}

// The id is taken by value because a coroutine's reference parameter could dangle once the caller
// returns.
QCoro::Task<void> ChapterPracticeView::practiceByChapter(QString chapterId)
{
    const auto chapter = std::find_if(m_allChapters.begin(), m_allChapters.end(),
        [&](const Chapter& candidate) { return candidate.id == chapterId; });
    // A second start while one is running is ignored, as is an id not among the loaded chapters.
    if (m_busy || chapter == m_allChapters.end())
        co_return;
    BusyGuard busy(this, &ChapterPracticeView::m_busy, &ChapterPracticeView::busyChanged);
    // launch() gets its own copy of the chapter, since a load finishing during the wait replaces
    // the contents of the vector `chapter` points into.
    QCoro::Task<Outcome<QuizLaunch>> launching = attempt(launch(*chapter));
    Outcome<QuizLaunch> outcome = co_await std::move(launching);
    if (!busy.ownerAlive())
        co_return;
    // Released before the outcome is reported, so the signal handlers below don't run under the
    // guard.
    busy.release();
    if (!outcome.succeeded()) {
        qCWarning(lcQuiz) << "Starting a chapter's practice from the papers page failed:" << outcome.failure;
        co_return;
    }
    if (outcome.value->config)
        emit quizReady(QuizSessionModel::open(std::move(*outcome.value->config)));
    else
        emit message(outcome.value->message);
}

// The clock's milliseconds tell repeated attempts apart: chapter "c1" started at 5000 ms gets the
// id "practice-c1-5000".
QCoro::Task<QuizLaunch> ChapterPracticeView::launch(Chapter chapter) const
{
    // The id and title differ from the practice tab's for the same questions.
    const QString testId
        = QStringLiteral("practice-%1-%2").arg(chapter.id, QString::number(m_clock.now().toMSecsSinceEpoch()));
    const QString title = tr("Practice · %1").arg(chapter.name);
    QCoro::Task<SharedList<Question>> reading = m_repository.getQuestions(chapter.subjectId, chapter.id);
    const SharedList<Question> questions = co_await std::move(reading);
    co_return buildPracticeLaunch(testId, title, *questions, tr("No practice questions available for this chapter yet."));
}

QString ChapterPracticeView::detailOf(const Chapter& chapter)
{
    return tr("Practice · %1").arg(chapter.difficulty);
}

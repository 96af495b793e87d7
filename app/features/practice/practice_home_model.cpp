#include "features/practice/practice_home_model.h"

#include "core/di/service_locator.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "data/log_categories.h"
#include "data/repositories/jee_repository.h"
#include "features/practice/chapter_catalogue.h"
#include "features/practice/quiz_launch_helper.h"

#include <QPointer>
#include <algorithm>

PracticeHomeModel::PracticeHomeModel(QObject* parent)
    : PracticeHomeModel(ServiceLocator::jeeRepository(), parent)
{
}

PracticeHomeModel::PracticeHomeModel(JeeRepository& repository, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
{
    runLoad();
}

void PracticeHomeModel::runLoad()
{
    runDetached(load(), "Loading the chapters");
}

QCoro::Task<void> PracticeHomeModel::load()
{
    QPointer<PracticeHomeModel> self(this);
    m_load.begin();
    QCoro::Task<Outcome<ChapterCatalogue>> reading = attempt(readChapterCatalogue(m_repository));
    const Outcome<ChapterCatalogue> catalogue = co_await std::move(reading);
    if (!self)
        co_return;
    if (!catalogue.succeeded()) {
        m_load.fail(catalogue.failure);
        co_return;
    }
    m_subjects.setSubjects(*catalogue.value->subjects);
    m_allChapters = *catalogue.value->chapters;
    showSelectedChapters();
    m_load.succeed();
}

void PracticeHomeModel::setSelectedSubjectId(const QString& subjectId)
{
    if (!assignIfChanged(m_selectedSubjectId, subjectId))
        return;
    showSelectedChapters();
    emit selectedSubjectIdChanged();
}

void PracticeHomeModel::showSelectedChapters()
{
    m_chapters.setChapters(chaptersOfSubject(m_allChapters, m_selectedSubjectId));
}

void PracticeHomeModel::runStartChapter(const QString& chapterId)
{
    runDetached(startChapter(chapterId), "Starting the chapter practice");
}

QCoro::Task<void> PracticeHomeModel::startChapter(QString chapterId)
{
    const auto chapter = std::find_if(m_allChapters.begin(), m_allChapters.end(),
        [&](const Chapter& candidate) { return candidate.id == chapterId; });
    if (chapter == m_allChapters.end())
        co_return;
    BusyGuard busy(this, &PracticeHomeModel::m_busy, &PracticeHomeModel::busyChanged);
    QCoro::Task<Outcome<QuizLaunch>> launching = attempt(launchChapterPractice(m_repository, *chapter));
    Outcome<QuizLaunch> outcome = co_await std::move(launching);
    if (!busy.ownerAlive())
        co_return;
    busy.release();
    if (!outcome.succeeded()) {
        qCWarning(lcQuiz) << "Starting the chapter practice failed:" << outcome.failure;
        co_return;
    }
    if (outcome.value->config)
        emit quizReady(QuizSessionModel::open(std::move(*outcome.value->config)));
    else
        emit message(outcome.value->message);
}

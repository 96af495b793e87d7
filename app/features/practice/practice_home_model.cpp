/*
 * Loads subjects and chapters, shows the chapters of the selected subject, and launches a
 * chapter's quiz. The full chapter list is kept apart from the shown one, so changing the subject
 * only filters again. Starting a quiz looks the chapter up in the full list, whichever subject is
 * selected.
 */
#include "features/practice/practice_home_model.h"

#include "core/di/service_locator.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "core/utils/load_into.h"
#include "data/log_categories.h"
#include "data/repositories/jee_repository.h"
#include "features/practice/chapter_catalogue.h"
#include "features/practice/quiz_launch_helper.h"

#include <algorithm>

PracticeHomeModel::PracticeHomeModel(QObject* parent)
    : PracticeHomeModel(ServiceLocator::jeeRepository(), parent)
{
}

PracticeHomeModel::PracticeHomeModel(JeeRepository& repository, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
{
    // Loading starts during construction, so the page need not ask for it.
    runLoad();
}

void PracticeHomeModel::runLoad()
{
    runDetached(load(), "Loading the chapters");
}

QCoro::Task<void> PracticeHomeModel::load()
{
    return loadInto(this, m_load, readChapterCatalogue(m_repository), [this](ChapterCatalogue loaded) {
        m_subjects.setSubjects(*loaded.subjects);
        m_allChapters = *loaded.chapters;
        // Uses the subject selected at this moment, which may have changed while the read was
        // running.
        showSelectedChapters();
    });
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

// The id is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<void> PracticeHomeModel::startChapter(QString chapterId)
{
    const auto chapter = std::find_if(m_allChapters.begin(), m_allChapters.end(),
        [&](const Chapter& candidate) { return candidate.id == chapterId; });
    // An unknown id, or a call before the chapters are loaded, ends here without a signal.
    if (chapter == m_allChapters.end())
        co_return;
    BusyGuard busy(this, &PracticeHomeModel::m_busy, &PracticeHomeModel::busyChanged);
    // The chapter is passed by value, so a reload that replaces m_allChapters during the wait does
    // not affect the launch.
    QCoro::Task<Outcome<QuizLaunch>> launching = attempt(launchChapterPractice(m_repository, *chapter));
    Outcome<QuizLaunch> outcome = co_await std::move(launching);
    // The model may be gone after the wait; nothing of it may be used before this check.
    if (!busy.ownerAlive())
        co_return;
    // Released before the announcement, so handlers of quizReady() or message() do not run under
    // this guard.
    busy.release();
    announceChapterLaunch(*this, outcome);
}

/*
 * Loads one chapter's notes into a list and starts a practice quiz on the same chapter.
 * setChapter() has to come first, since load() and practice() both work from m_chapter. Loading
 * fills m_notes and derives m_empty from it, while practice() passes its outcome, success or
 * failure, to announceChapterLaunch().
 */
#include "features/study/chapter_notes_model.h"

#include "core/components/subject_style.h"
#include "core/di/service_locator.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "core/utils/load_into.h"
#include "data/log_categories.h"
#include "data/repositories/jee_repository.h"
#include "features/practice/quiz_launch_helper.h"

ChapterNotesModel::ChapterNotesModel(QObject* parent)
    : ChapterNotesModel(ServiceLocator::jeeRepository(), parent)
{
}

ChapterNotesModel::ChapterNotesModel(JeeRepository& repository, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
{
}

void ChapterNotesModel::setChapter(const Chapter& chapter)
{
    // Both comparisons have to precede the assignment: subjectColor() reads m_chapter, so
    // afterwards it would give the new colour and recoloured would always be false.
    const bool renamed = chapter.name != m_chapter.name;
    const bool recoloured = subjectColor() != SubjectStyle::colorOf(chapter.subjectId);
    m_chapter = chapter;
    emit chapterChanged();
    if (renamed)
        emit chapterNameChanged();
    if (recoloured)
        emit subjectColorChanged();
}

QColor ChapterNotesModel::subjectColor() const
{
    return SubjectStyle::colorOf(m_chapter.subjectId);
}

void ChapterNotesModel::runLoad()
{
    runDetached(load(), "Loading the chapter's notes");
}

QCoro::Task<void> ChapterNotesModel::load()
{
    return loadInto(this, m_load, m_repository.getNotes(m_chapter.id, m_chapter.subjectId),
        [this](const SharedList<StudyNote>& notes) {
            // The notes go in first, because the row count that decides m_empty is taken from the
            // filled list.
            m_notes.setNotes(*notes);
            if (assignIfChanged(m_empty, m_notes.rowCount() == 0))
                emit emptyChanged();
        });
}

void ChapterNotesModel::runPractice()
{
    runDetached(practice(), "Starting the chapter practice");
}

QCoro::Task<void> ChapterNotesModel::practice()
{
    // A second tap while the questions are read would open a second quiz.
    if (m_busy)
        co_return;
    BusyGuard busy(this, &ChapterNotesModel::m_busy, &ChapterNotesModel::busyChanged);
    QCoro::Task<Outcome<QuizLaunch>> launching = attempt(launchChapterPractice(m_repository, m_chapter));
    Outcome<QuizLaunch> outcome = co_await std::move(launching);
    // The page may close during the wait and take the model with it; everything below uses
    // members.
    if (!busy.ownerAlive())
        co_return;
    busy.release();
    announceChapterLaunch(*this, outcome);
}

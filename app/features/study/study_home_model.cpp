/*
 * Loads the chapter catalogue and narrows it to one subject. A load replaces the subject list and
 * the full chapter list, then fills the tiles for the selected id. A later selection filters that
 * kept list again without going back to the repository.
 */
#include "features/study/study_home_model.h"

#include "core/di/service_locator.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "core/utils/load_into.h"
#include "features/practice/chapter_catalogue.h"

StudyHomeModel::StudyHomeModel(QObject* parent)
    : StudyHomeModel(ServiceLocator::jeeRepository(), *UserProgressProvider::instance(), parent)
{
}

StudyHomeModel::StudyHomeModel(JeeRepository& repository, const UserProgressProvider& progress, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_chapters(progress)
{
}

void StudyHomeModel::runLoad()
{
    runDetached(load(), "Loading the study chapters");
}

QCoro::Task<void> StudyHomeModel::load()
{
    return loadInto(this, m_load, readChapterCatalogue(m_repository), [this](ChapterCatalogue loaded) {
        m_subjects.setSubjects(*loaded.subjects);
        m_allChapters = *loaded.chapters;
        // Reads the selection when the result arrives, so a subject chosen during the load is the
        // one shown.
        m_chapters.setChapters(chaptersOfSubject(m_allChapters, m_selectedSubjectId));
    });
}

void StudyHomeModel::setSelectedSubjectId(const QString& subjectId)
{
    if (!assignIfChanged(m_selectedSubjectId, subjectId))
        return;
    // Precedes the signal, so its handlers already find the new subject's tiles.
    m_chapters.setChapters(chaptersOfSubject(m_allChapters, m_selectedSubjectId));
    emit selectedSubjectIdChanged();
}

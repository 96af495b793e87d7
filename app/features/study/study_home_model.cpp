#include "features/study/study_home_model.h"

#include "core/di/service_locator.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "features/practice/chapter_catalogue.h"

#include <QPointer>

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
    QPointer<StudyHomeModel> self(this);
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
    m_chapters.setChapters(chaptersOfSubject(m_allChapters, m_selectedSubjectId));
    m_load.succeed();
}

void StudyHomeModel::setSelectedSubjectId(const QString& subjectId)
{
    if (!assignIfChanged(m_selectedSubjectId, subjectId))
        return;
    m_chapters.setChapters(chaptersOfSubject(m_allChapters, m_selectedSubjectId));
    emit selectedSubjectIdChanged();
}

#include "practice_home_model.h"

#include "core/components/subject_style.h"
#include "core/di/service_locator.h"
#include "core/utils/detached_task.h"
#include "data/repositories/jee_repository.h"
#include "features/quizengine/quiz_session_model.h"
#include "quiz_launch_helper.h"

#include <QPointer>

PracticeHomeModel::PracticeHomeModel(QObject* parent)
    : PracticeHomeModel(ServiceLocator::jeeRepository(), parent)
{
}

PracticeHomeModel::PracticeHomeModel(JeeRepository& repository, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
{
    runDetached(load(), "Loading the chapters");
}

QCoro::Task<void> PracticeHomeModel::load()
{
    // A failed load leaves the page on its progress indicator.
    QPointer<PracticeHomeModel> self(this);
    JeeRepository& repository = m_repository;
    QCoro::Task<SharedList<Subject>> subjectsRead = repository.getSubjects();
    const SharedList<Subject> subjects = co_await std::move(subjectsRead);
    QCoro::Task<SharedList<Chapter>> chaptersRead = repository.getChapters();
    const SharedList<Chapter> chapters = co_await std::move(chaptersRead);
    if (!self)
        co_return;
    self->m_subjects = *subjects;
    self->m_chapters = *chapters;
    self->m_loaded = true;
    emit self->changed();
}

QVariantList PracticeHomeModel::subjects() const
{
    QVariantList list;
    for (const Subject& subject : m_subjects)
        list.append(QVariantMap { { QStringLiteral("id"), subject.id }, { QStringLiteral("name"), subject.name } });
    return list;
}

void PracticeHomeModel::setSelectedSubjectId(const QString& subjectId)
{
    if (subjectId == m_selectedSubjectId)
        return;
    m_selectedSubjectId = subjectId;
    emit changed();
}

QString PracticeHomeModel::chapterDetail(const Chapter& chapter)
{
    return QStringLiteral("%1 MCQs · %2").arg(chapter.questionCount).arg(chapter.difficulty);
}

QVariantList PracticeHomeModel::chapters() const
{
    QVariantList list;
    for (const Chapter& chapter : m_chapters) {
        if (chapter.subjectId != m_selectedSubjectId)
            continue;
        list.append(QVariantMap {
            { QStringLiteral("id"), chapter.id },
            { QStringLiteral("name"), chapter.name },
            { QStringLiteral("detail"), chapterDetail(chapter) },
            { QStringLiteral("subjectId"), chapter.subjectId },
            { QStringLiteral("color"), SubjectStyle::colorOf(chapter.subjectId) },
            { QStringLiteral("icon"), SubjectStyle::iconOf(chapter.subjectId) },
        });
    }
    return list;
}

void PracticeHomeModel::startChapter(const QString& chapterId)
{
    for (const Chapter& chapter : m_chapters) {
        if (chapter.id == chapterId) {
            runDetached(start(chapter), "Starting the chapter practice");
            return;
        }
    }
}

QCoro::Task<void> PracticeHomeModel::start(Chapter chapter)
{
    QPointer<PracticeHomeModel> self(this);
    m_busy = true;
    emit changed();
    QuizLaunch launch;
    try {
        QCoro::Task<QuizLaunch> launching = launchChapterPractice(m_repository, chapter);
        QuizLaunch launched = co_await std::move(launching);
        launch = std::move(launched);
    } catch (...) {
        if (self) {
            self->m_busy = false;
            emit self->changed();
        }
        throw;
    }
    if (!self)
        co_return;
    self->m_busy = false;
    emit self->changed();
    if (launch.config)
        emit self->quizReady(QuizSessionModel::open(std::move(*launch.config)));
    else
        emit self->message(launch.message);
}

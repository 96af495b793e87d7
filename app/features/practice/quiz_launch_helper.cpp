#include "features/practice/quiz_launch_helper.h"

#include "data/repositories/jee_repository.h"
#include "features/quizengine/quiz_config_builder.h"

#include <QCoreApplication>

QCoro::Task<QuizLaunch> launchChapterPractice(JeeRepository& repository, Chapter chapter)
{
    QCoro::Task<SharedList<Question>> reading = repository.getQuestions(chapter.subjectId, chapter.id);
    const SharedList<Question> questions = co_await std::move(reading);
    QuizConfig heading;
    heading.testId = QStringLiteral("practice-") + chapter.id;
    heading.title = QCoreApplication::translate("PracticeHomeModel", "%1 Practice").arg(chapter.name);
    heading.durationSeconds = 60 * qint64(questions->size());
    heading.showAdOnComplete = false;
    co_return buildQuizLaunch(std::move(heading), *questions,
        QCoreApplication::translate("PracticeHomeModel", "No questions available for this chapter yet."));
}

#include "quiz_launch_helper.h"

#include "data/repositories/jee_repository.h"

QCoro::Task<QuizLaunch> launchChapterPractice(JeeRepository& repository, Chapter chapter)
{
    QCoro::Task<SharedList<Question>> reading = repository.getQuestions(chapter.subjectId, chapter.id);
    const SharedList<Question> questions = co_await std::move(reading);
    QuizLaunch launch;
    if (questions->empty()) {
        launch.message = QStringLiteral("No questions available for this chapter yet.");
        co_return launch;
    }
    QuizConfig config;
    config.testId = QStringLiteral("practice-") + chapter.id;
    config.title = chapter.name + QStringLiteral(" Practice");
    config.questions = *questions;
    config.durationSeconds = 60 * qint64(questions->size());
    config.showAdOnComplete = false;
    launch.config = std::move(config);
    co_return launch;
}

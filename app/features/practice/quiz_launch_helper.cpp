/*
 * Reads a chapter's questions and builds a practice quiz from them.
 */
#include "features/practice/quiz_launch_helper.h"

#include "data/repositories/jee_repository.h"
#include "features/quizengine/quiz_config_builder.h"

#include <QCoreApplication>

QCoro::Task<QuizLaunch> launchChapterPractice(JeeRepository& repository, Chapter chapter)
{
    QCoro::Task<SharedList<Question>> reading = repository.getQuestions(chapter.subjectId, chapter.id);
    // This local keeps the shared list alive while the launch is built from it.
    const SharedList<Question> questions = co_await std::move(reading);
    // A chapter with the id "optics" gives the quiz id "practice-optics". The texts name their
    // translation context because a free function has no tr().
    co_return buildPracticeLaunch(QStringLiteral("practice-") + chapter.id,
        QCoreApplication::translate("PracticeHomeModel", "%1 Practice").arg(chapter.name), *questions,
        QCoreApplication::translate("PracticeHomeModel", "No questions available for this chapter yet."));
}

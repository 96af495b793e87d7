/*
 * Assembles the configs that open a quiz. Practice launches pass through the general builder,
 * which settles whether there is a quiz or only a message.
 */
#include "features/quizengine/quiz_config_builder.h"

#include "core/services/auto_exam_service.h"

QuizLaunch buildQuizLaunch(QuizConfig heading, std::vector<Question> questions, const QString& emptyMessage)
{
    QuizLaunch launch;
    // Leaves config unset, so a launch made here never carries a quiz without questions.
    if (questions.empty()) {
        launch.message = emptyMessage;
        return launch;
    }
    heading.questions = std::move(questions);
    launch.config = std::move(heading);
    return launch;
}

QuizLaunch buildPracticeLaunch(QString testId, QString title, std::vector<Question> questions, const QString& emptyMessage)
{
    QuizConfig heading;
    heading.testId = std::move(testId);
    heading.title = std::move(title);
    // Read before the list is moved away below; 25 questions give 1500 seconds.
    heading.durationSeconds = 60 * qint64(questions.size());
    heading.showAdOnComplete = false;
    return buildQuizLaunch(std::move(heading), std::move(questions), emptyMessage);
}

QStringList sectionQuestionIds(const std::vector<TestSection>& sections)
{
    QStringList ids;
    for (const TestSection& section : sections)
        ids += section.questionIds;
    return ids;
}

QuizConfig generatedQuizConfig(const AutoPreparedExam& exam)
{
    // Values follow the field order of QuizConfig, so reordering that struct affects this line.
    return { exam.id, exam.title, exam.questions, qint64(exam.durationMinutes) * 60, false };
}

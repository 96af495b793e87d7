#include "features/quizengine/quiz_config_builder.h"

#include "core/services/auto_exam_service.h"

QuizLaunch buildQuizLaunch(QuizConfig heading, std::vector<Question> questions, const QString& emptyMessage)
{
    QuizLaunch launch;
    if (questions.empty()) {
        launch.message = emptyMessage;
        return launch;
    }
    heading.questions = std::move(questions);
    launch.config = std::move(heading);
    return launch;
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
    return { exam.id, exam.title, exam.questions, qint64(exam.durationMinutes) * 60, false };
}

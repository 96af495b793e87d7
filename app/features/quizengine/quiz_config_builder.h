#pragma once

#include "data/models/test_section.h"
#include "features/quizengine/models/quiz_launch.h"

// The quiz that `heading` describes over `questions` in their order, or `emptyMessage` to show
// instead when there are none.
QuizLaunch buildQuizLaunch(QuizConfig heading, std::vector<Question> questions, const QString& emptyMessage);

// A practice quiz over `questions` in their order: one minute per question and no advert at the end.
QuizLaunch buildPracticeLaunch(
    QString testId, QString title, std::vector<Question> questions, const QString& emptyMessage);

// The question ids of every section, in the test's order.
QStringList sectionQuestionIds(const std::vector<TestSection>& sections);

struct AutoPreparedExam;

// An instant generated exam, opened straight as a quiz without the instructions sheet.
QuizConfig generatedQuizConfig(const AutoPreparedExam& exam);

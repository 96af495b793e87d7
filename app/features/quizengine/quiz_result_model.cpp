/*
 * Turns a finished attempt into the texts and chart data that the result page reads. The
 * constructor takes over the attempt and builds the review and then the slowest questions from it.
 * After that each text is worked out on call from members that no longer change, with the
 * formatting left to QuizFigures and QuestionTimes.
 */
#include "features/quizengine/quiz_result_model.h"

#include "features/quizengine/question_times.h"

// The review gets copies of the questions and answers, so questions() and answers() still hold the
// whole attempt afterwards.
QuizResultModel::QuizResultModel(
    TestResult result, std::vector<Question> questions, QuizFigures::Answers answers, Ending ending, QObject* parent)
    : QObject(parent)
    , m_result(std::move(result))
    , m_questions(std::move(questions))
    , m_answers(std::move(answers))
    , m_ending(ending)
    , m_review(m_questions, m_answers, QuestionTimes::perQuestion(m_questions, m_result.questionSeconds))
    , m_slowest(m_review)
{
}

QString QuizResultModel::timeOnText(QuizReviewModel::Status status) const
{
    // An untimed attempt gives an empty text instead of a duration that no measurement stands
    // behind.
    return timed() ? QuestionTimes::durationText(m_review.secondsWith(status)) : QString();
}

QString QuizResultModel::scoreText() const
{
    return QuizFigures::marksText(m_result.score);
}

QString QuizResultModel::outOfText() const
{
    return tr("out of %1 marks").arg(QuizFigures::marksText(m_result.totalMarks));
}

QString QuizResultModel::percentileText() const
{
    return QuizFigures::percentileText(m_result.percentile);
}

QString QuizResultModel::rankText() const
{
    return QStringLiteral("#%1").arg(m_result.allIndiaRank);
}

QString QuizResultModel::endNote() const
{
    // An attempt that the student submitted has no note, so the text is empty.
    return m_ending == Ending::TimeUp ? tr("Time's up \u2014 your answers were submitted.") : QString();
}

QString QuizResultModel::accuracyText() const
{
    return QuizFigures::accuracyText(m_result.correctCount, m_result.wrongCount);
}

QString QuizResultModel::timeTakenText() const
{
    return tr("Time taken: ") + QuizFigures::timeTakenText(m_result.timeTakenSeconds);
}

QVariantList QuizResultModel::chartBars() const
{
    QVariantList bars;
    for (const auto& [subjectId, marks] : m_result.subjectWiseScore) {
        bars.append(QVariantMap {
            { QStringLiteral("subjectId"), subjectId },
            { QStringLiteral("label"), QuizFigures::subjectLabel(subjectId) },
            { QStringLiteral("marks"), marks },
            { QStringLiteral("color"), QuizFigures::subjectColor(subjectId) },
        });
    }
    return bars;
}

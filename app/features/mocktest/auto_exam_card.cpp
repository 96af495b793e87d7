/*
 * Keeps one generated exam beside the latest score of its id and turns the pair into display
 * texts. setExam() replaces both together; setLatestScores() later looks the same id up again and
 * signals only when the score differs. The kind picks the wording and decides which text carries
 * the score.
 */
#include "features/mocktest/auto_exam_card.h"

#include "features/mocktest/instructions_content.h"
#include "features/mocktest/latest_scores.h"
#include "features/mocktest/test_texts.h"

AutoExamCard::AutoExamCard(Kind kind, bool showAdOnComplete, QObject* parent)
    : QObject(parent)
    , m_kind(kind)
    , m_showAdOnComplete(showAdOnComplete)
{
}

void AutoExamCard::setExam(AutoPreparedExam exam, const QHash<QString, double>& latestScores)
{
    m_exam = std::move(exam);
    // The id comes from the exam just stored, so the move above has to run first.
    m_latestScore = latestScoreOf(latestScores, m_exam.id);
    emit titleChanged();
    emit scheduleLabelChanged();
    notifyScoreTexts();
}

void AutoExamCard::setLatestScores(const QHash<QString, double>& latestScores)
{
    const std::optional<double> score = latestScoreOf(latestScores, m_exam.id);
    // Two empty optionals are equal, while an empty one differs from a score of 0, so a first
    // attempt that scores 0 still signals.
    if (score == m_latestScore)
        return;
    m_latestScore = score;
    notifyScoreTexts();
}

void AutoExamCard::notifyScoreTexts()
{
    emit lineChanged();
    emit scoreLineChanged();
    emit actionLabelChanged();
    emit attemptedChanged();
}

QString AutoExamCard::line() const
{
    // The weekly card puts its score into this line; the daily card leaves it to scoreLine(),
    // which is empty for the weekly one.
    const int questions = m_exam.totalQuestions();
    if (m_kind == Kind::ThisWeek)
        return TestTexts::weeklyAutoLine(questions, m_exam.durationMinutes, m_latestScore);
    return TestTexts::todayLine(questions, m_exam.durationMinutes);
}

QString AutoExamCard::scoreLine() const
{
    return m_kind == Kind::Today ? TestTexts::todayScoreLine(m_exam.totalQuestions(), m_latestScore) : QString();
}

QString AutoExamCard::actionLabel() const
{
    return m_kind == Kind::ThisWeek ? TestTexts::weeklyAutoActionLabel(attempted())
                                    : TestTexts::todayActionLabel(attempted());
}

QVariant AutoExamCard::instructions() const
{
    return QVariant::fromValue(instructionsFor(m_exam, m_showAdOnComplete));
}

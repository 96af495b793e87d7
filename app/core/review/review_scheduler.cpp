/*
 * Turns an attempt's answers into new due days for review cards. reviewedAnswers() compares the
 * chosen options with the correct ones, and afterAnswers() folds the outcomes into a schedule by
 * way of qualityOf() and reviewed(). Cards and schedules are taken and returned as values, so a
 * caller must store the result for it to count.
 */
#include "core/review/review_scheduler.h"

#include <algorithm>
#include <cmath>

ReviewScheduler::ReviewScheduler(QDate today)
    : m_today(today)
{
}

std::optional<int> ReviewScheduler::qualityOf(AnswerOutcome outcome)
{
    switch (outcome) {
    case AnswerOutcome::Correct:
        return correctQuality;
    case AnswerOutcome::Wrong:
        return wrongQuality;
    case AnswerOutcome::Unattempted:
        break;
    }
    return std::nullopt;
}

double ReviewScheduler::nextEasiness(double easiness, int quality)
{
    // In whole hundredths, where every term of the formula is an integer, so an ease that should
    // stay put (grade 4) never drifts by a rounding error from answer to answer.
    const int miss = 5 - quality;
    // Grade 1 makes miss 4 and the term 10 - 4 * 16 = -54, so an ease of 2.5 becomes 250 - 54 =
    // 196 hundredths, or 1.96.
    const double hundredths = std::round(easiness * 100) + (10 - miss * (8 + miss * 2));
    return std::max(minimumEasiness, hundredths / 100);
}

ReviewCard ReviewScheduler::reviewed(const ReviewCard& card, int quality) const
{
    ReviewCard next = card;
    next.easiness = nextEasiness(card.easiness, quality);
    if (quality < 3) {
        next.repetitions = 0;
        next.intervalDays = 1;
    } else {
        // A third right answer on a card with a 6-day gap and ease 2.5 gives 6 * 2.5 = 15 days.
        next.repetitions = card.repetitions + 1;
        // The gap grows by the ease the card had before this answer, as SM-2 orders it.
        next.intervalDays = next.repetitions == 1 ? 1
            : next.repetitions == 2               ? 6
                                                  : int(std::lround(card.intervalDays * card.easiness));
    }
    next.due = m_today.addDays(next.intervalDays);
    return next;
}

bool ReviewScheduler::isDue(const ReviewCard& card) const
{
    return !card.due.isValid() || card.due <= m_today;
}

ReviewSchedule ReviewScheduler::afterAnswers(
    ReviewSchedule schedule, const QStringList& logged, const QList<ReviewedAnswer>& answers) const
{
    for (const ReviewedAnswer& answer : answers) {
        const std::optional<int> quality = qualityOf(answer.outcome);
        if (!quality || !logged.contains(answer.questionId))
            continue;
        // A logged question without a card starts from a default one. If an id comes twice in
        // `answers`, the second answer builds on the card the first one stored.
        schedule.insert(answer.questionId, reviewed(schedule.value(answer.questionId), *quality));
    }
    return schedule;
}

QList<ReviewedAnswer> reviewedAnswers(
    const std::vector<Question>& questions, const std::vector<std::optional<int>>& answers)
{
    QList<ReviewedAnswer> reviewed;
    for (std::size_t index = 0; index < questions.size(); ++index) {
        // A list of answers shorter than the questions leaves the rest unattempted.
        const std::optional<int> chosen = index < answers.size() ? answers[index] : std::nullopt;
        const AnswerOutcome outcome = !chosen          ? AnswerOutcome::Unattempted
            : *chosen == questions[index].correctIndex ? AnswerOutcome::Correct
                                                       : AnswerOutcome::Wrong;
        reviewed.append({ questions[index].id, outcome });
    }
    return reviewed;
}

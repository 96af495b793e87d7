#pragma once

#include "data/models/question.h"
#include "data/models/review_card.h"

#include <QDate>
#include <QList>
#include <optional>
#include <vector>

// How one question of an attempt went.
enum class AnswerOutcome { Correct, Wrong, Unattempted };

struct ReviewedAnswer {
    QString questionId;
    AnswerOutcome outcome = AnswerOutcome::Unattempted;
};

// SM-2 (Wozniak, 1990) over the error log, on the day `today`. A card's gaps run 1 day, 6 days,
// then the last gap times its ease, rounded to whole days; a grade below 3 starts the run over.
// The ease follows every grade, so a question missed again and again comes back more often.
class ReviewScheduler {
public:
    static constexpr double minimumEasiness = 1.3;
    // A right answer is a correct response after some thought; a wrong one an incorrect response.
    static constexpr int correctQuality = 4;
    static constexpr int wrongQuality = 1;

    explicit ReviewScheduler(QDate today);

    QDate today() const { return m_today; }

    // The SM-2 grade of an outcome; none for a question left unanswered, which says nothing about
    // recall and so leaves its card as it was.
    static std::optional<int> qualityOf(AnswerOutcome outcome);
    // EF' = EF + (0.1 - (5 - q) (0.08 + (5 - q) 0.02)), never below minimumEasiness.
    static double nextEasiness(double easiness, int quality);

    // `card` after an answer graded `quality` (0..5) today.
    ReviewCard reviewed(const ReviewCard& card, int quality) const;
    // A card without a due day (never scheduled) is due at once.
    bool isDue(const ReviewCard& card) const;

    // `schedule` after an attempt's answers: every answered question of `logged` moves on by its
    // grade; other questions and unanswered ones keep what they had.
    ReviewSchedule afterAnswers(
        ReviewSchedule schedule, const QStringList& logged, const QList<ReviewedAnswer>& answers) const;

private:
    QDate m_today;
};

// The outcome of every question of an attempt, in its order; `answers` holds the chosen option
// of each question by index.
QList<ReviewedAnswer> reviewedAnswers(
    const std::vector<Question>& questions, const std::vector<std::optional<int>>& answers);

/*
 * Shows a few rows of the review as a list of its own. Only row numbers are kept, picked once at
 * construction, and data() fetches the values from the review at each call. The review must
 * therefore outlive this model and keep its rows in place.
 */
#include "features/quizengine/slowest_questions_model.h"

SlowestQuestionsModel::SlowestQuestionsModel(const QuizReviewModel& review, QObject* parent)
    : QAbstractListModel(parent)
    , m_review(review)
    , m_rows(review.slowestRows(shown))
{
}

int SlowestQuestionsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant SlowestQuestionsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    // Translates a position here into a review row: with m_rows holding 7 and 2, row 0 reads
    // review row 7.
    const QModelIndex question = m_review.index(m_rows[std::size_t(index.row())]);
    switch (role) {
    case NumberRole:
        return question.data(QuizReviewModel::NumberRole);
    case TimeTextRole:
        return question.data(QuizReviewModel::TimeTextRole);
    case StatusRole:
        return question.data(QuizReviewModel::StatusRole);
    case VerdictRole:
        return QuizReviewModel::statusText(QuizReviewModel::Status(question.data(QuizReviewModel::StatusRole).toInt()));
    }
    return {};
}

QHash<int, QByteArray> SlowestQuestionsModel::roleNames() const
{
    return { { NumberRole, "number" }, { TimeTextRole, "timeText" }, { StatusRole, "status" },
        { VerdictRole, "verdict" } };
}

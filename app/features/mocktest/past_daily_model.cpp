/*
 * Serves exams to a view from two parallel vectors, where row n of the scores belongs to row n of
 * the exams. setExams() replaces both inside a model reset; setLatestScores() swaps the scores
 * alone and signals the rows that differ.
 */
#include "features/mocktest/past_daily_model.h"

#include "features/mocktest/instructions_content.h"
#include "features/mocktest/latest_scores.h"
#include "features/mocktest/test_texts.h"

PastDailyModel::PastDailyModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int PastDailyModel::rowCount(const QModelIndex& parent) const
{
    // A flat list: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_exams.size());
}

QVariant PastDailyModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, which makes the unchecked vector access
    // below valid.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AutoPreparedExam& exam = m_exams[std::size_t(index.row())];
    const std::optional<double>& score = m_scores[std::size_t(index.row())];
    switch (role) {
    case ExamIdRole:
        return exam.id;
    case ScheduleLabelRole:
        return exam.scheduleLabel;
    case LineRole:
        return TestTexts::pastDayLine(exam.totalQuestions(), exam.durationMinutes, score);
    case AttemptedRole:
        return score.has_value();
    default:
        return {};
    }
}

QHash<int, QByteArray> PastDailyModel::roleNames() const
{
    return {
        { ExamIdRole, "examId" },
        { ScheduleLabelRole, "scheduleLabel" },
        { LineRole, "line" },
        { AttemptedRole, "attempted" },
    };
}

void PastDailyModel::setExams(std::vector<AutoPreparedExam> exams, const QHash<QString, double>& latestScores)
{
    beginResetModel();
    m_exams = std::move(exams);
    // Built from the member, because the parameter was moved from on the line above.
    m_scores = latestScoresOf(m_exams, latestScores);
    endResetModel();
}

void PastDailyModel::setLatestScores(const QHash<QString, double>& latestScores)
{
    // The new scores are all stored before the first signal, so a view that reads back at once
    // gets them. The roles named are those that depend on the score; a new one of that sort has to
    // be added here.
    for (int row : refreshLatestScores(m_exams, m_scores, latestScores))
        emit dataChanged(index(row), index(row), { LineRole, AttemptedRole });
}

QVariant PastDailyModel::instructions(int row) const
{
    // QML may pass a row such as -1 for no selection; it gets an invalid variant.
    if (row < 0 || row >= rowCount())
        return {};
    return QVariant::fromValue(instructionsFor(m_exams[std::size_t(row)], false));
}

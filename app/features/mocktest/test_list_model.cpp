/*
 * Shows a shared list of tests as rows and keeps their latest scores in a vector of its own,
 * matched by row number. The test list may be null, which counts as no rows. setTests() resets the
 * view, while setLatestScores() updates the score roles of changed rows and so leaves the view's
 * position alone.
 */
#include "features/mocktest/test_list_model.h"

#include "features/mocktest/instructions_content.h"
#include "features/mocktest/latest_scores.h"
#include "features/mocktest/test_texts.h"

TestListModel::TestListModel(QObject* parent)
    : QAbstractListModel(parent)
{
}

int TestListModel::rowCount(const QModelIndex& parent) const
{
    // The null check guards the size() call, so an unset list reports 0 rows.
    return parent.isValid() || !m_tests ? 0 : int(m_tests->size());
}

QVariant TestListModel::data(const QModelIndex& index, int role) const
{
    // Once this passes, the row lies within rowCount(), which also means the list is not null.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const MockTest& test = (*m_tests)[std::size_t(index.row())];
    const std::optional<double>& score = m_scores[std::size_t(index.row())];
    switch (role) {
    case TestIdRole:
        return test.id;
    case TitleRole:
        return test.title;
    case ExamTypeRole:
        return test.examType;
    case BadgeRole:
        return TestTexts::scoreBadge(score);
    // Tests for the presence of a score, not its value, so 0 or a negative score counts as
    // attempted.
    case AttemptedRole:
        return score.has_value();
    case DurationRole:
        return TestTexts::minutes(test.durationMinutes);
    case QuestionCountRole:
        return TestTexts::questionCount(test.totalQuestions());
    case ActionLabelRole:
        return TestTexts::testActionLabel(score.has_value());
    default:
        return {};
    }
}

QHash<int, QByteArray> TestListModel::roleNames() const
{
    return {
        { TestIdRole, "testId" },
        { TitleRole, "title" },
        { ExamTypeRole, "examType" },
        { BadgeRole, "badge" },
        { AttemptedRole, "attempted" },
        { DurationRole, "duration" },
        { QuestionCountRole, "questionCount" },
        { ActionLabelRole, "actionLabel" },
    };
}

void TestListModel::setTests(SharedList<MockTest> tests, const QHash<QString, double>& latestScores)
{
    beginResetModel();
    m_tests = std::move(tests);
    // Both branches leave one score per row, none for a null list; data() relies on the two sizes
    // matching.
    m_scores = m_tests ? latestScoresOf(*m_tests, latestScores) : std::vector<std::optional<double>>();
    endResetModel();
}

void TestListModel::setLatestScores(const QHash<QString, double>& latestScores)
{
    // Scores can change before any tests were set, and the dereference below needs a list.
    if (!m_tests)
        return;
    // The badge, the attempted state and the action label are the roles data() derives from the
    // score, so the others need no redraw.
    for (int row : refreshLatestScores(*m_tests, m_scores, latestScores))
        emit dataChanged(index(row), index(row), { BadgeRole, AttemptedRole, ActionLabelRole });
}

QVariant TestListModel::instructions(int row) const
{
    // For a null list rowCount() is 0, so every row is refused before the list is dereferenced.
    if (row < 0 || row >= rowCount())
        return {};
    return QVariant::fromValue(instructionsFor((*m_tests)[std::size_t(row)]));
}

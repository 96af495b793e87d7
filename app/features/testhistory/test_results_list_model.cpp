/*
 * Mirrors the progress holder's results as rows without storing them. For an added result the
 * holder signals about-to-be-added, added and changed, in that order; the first two insert the row
 * and the third is swallowed. A change that arrives without an insertion resets the list. The
 * texts are built on request from the holder's current data.
 */
#include "features/testhistory/test_results_list_model.h"

#include "core/providers/user_progress_provider.h"
#include "features/quizengine/question_times.h"
#include "features/quizengine/quiz_figures.h"

#include <QLocale>
#include <utility>

TestResultsListModel::TestResultsListModel(UserProgressProvider& progress, QObject* parent)
    : QAbstractListModel(parent)
    , m_progress(progress)
    , m_rowCount(progress.testResultCount())
{
    // Row 0, as the newest result comes first. Qt requires this announcement before the row count
    // changes.
    connect(&progress, &UserProgressProvider::testResultAboutToBeAdded, this, [this] { beginInsertRows({}, 0, 0); });
    connect(&progress, &UserProgressProvider::testResultAdded, this, &TestResultsListModel::insertNewest);
    connect(&progress, &UserProgressProvider::testResultsChanged, this, &TestResultsListModel::takeAll);
}

void TestResultsListModel::insertNewest()
{
    // The count has to grow before endInsertRows(), since views may ask for it during that call.
    ++m_rowCount;
    endInsertRows();
    m_inserted = true;
}

void TestResultsListModel::takeAll()
{
    // Clears the flag while testing it, so one insertion swallows exactly one change. A reset here
    // would throw away the views' state right after the insertion.
    if (std::exchange(m_inserted, false))
        return;
    beginResetModel();
    m_rowCount = m_progress.testResultCount();
    endResetModel();
}

int TestResultsListModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rowCount;
}

QVariant TestResultsListModel::data(const QModelIndex& index, int role) const
{
    // The second test covers a holder whose list has already shrunk while m_rowCount still has the
    // old count.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)
        || index.row() >= m_progress.testResultCount())
        return {};
    const TestResult& result = m_progress.testResults()[std::size_t(index.row())];
    switch (role) {
    case ScoreTextRole:
        return QuizFigures::marksText(result.score);
    case TitleRole:
        return result.testTitle;
    case DetailRole:
        return detailOf(result);
    case PercentileTextRole:
        return percentileTextOf(result);
    case AverageTimeTextRole:
        return averageTimeTextOf(result);
    }
    return {};
}

QHash<int, QByteArray> TestResultsListModel::roleNames() const
{
    return {
        { ScoreTextRole, "scoreText" },
        { TitleRole, "title" },
        { DetailRole, "detail" },
        { PercentileTextRole, "percentileText" },
        { AverageTimeTextRole, "averageTimeText" },
    };
}

QString TestResultsListModel::detailOf(const TestResult& result)
{
    // English month names and a 12-hour clock, whatever the machine's language.
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString taken
        = english.toString(result.dateTaken.dateTime.toLocalTime(), QStringLiteral("MMM d, yyyy · h:mm AP"));
    // Both arguments go in at once, so a percent sign inside one is not taken for a place marker.
    return tr("%1 · Accuracy %2").arg(taken, QuizFigures::accuracyText(result.correctCount, result.wrongCount));
}

QString TestResultsListModel::percentileTextOf(const TestResult& result)
{
    // Only %1 is a place marker; the second percent sign stays as text.
    return tr("%1%ile").arg(QString::number(result.percentile, 'f', 1));
}

QString TestResultsListModel::averageTimeTextOf(const TestResult& result)
{
    const std::optional<qint64> average = QuestionTimes::averageSeconds(result);
    return average ? tr("%1 per question").arg(QuestionTimes::durationText(*average)) : QString();
}

/*
 * Shows the shipped leaderboard with the learner's row merged in. A finished load stores the
 * shipped rows and calls rerank, as do the signals for new results and a new name; rerank builds
 * the complete new list and hands it to show. There the old and new lists are compared, so the
 * view hears of one inserted, removed or moved row where possible instead of a reset. m_shipped
 * stays as loaded, so each ranking starts from the same rows.
 */
#include "features/leaderboard/leaderboard_model.h"

#include "core/di/service_locator.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/detached_task.h"
#include "core/utils/load_into.h"
#include "features/leaderboard/leaderboard_figures.h"
#include "features/leaderboard/leaderboard_ranking.h"
#include "features/leaderboard/single_row_edit.h"

#include <algorithm>

namespace {

// A row is followed through a re-ranking by who it is, not by its place or score.
std::vector<std::pair<QString, bool>> keysOf(const std::vector<LeaderboardEntry>& rows)
{
    std::vector<std::pair<QString, bool>> keys;
    keys.reserve(rows.size());
    for (const LeaderboardEntry& row : rows)
        keys.emplace_back(row.name, row.isCurrentUser);
    return keys;
}

// Scores are compared exactly, so even a difference too small to alter the shown tenth counts as a
// change and causes a redraw.
bool sameRow(const LeaderboardEntry& a, const LeaderboardEntry& b)
{
    return a.rank == b.rank && a.name == b.name && a.score == b.score && a.isCurrentUser == b.isCurrentUser;
}

} // namespace

LeaderboardModel::LeaderboardModel(QObject* parent)
    : LeaderboardModel(ServiceLocator::jeeRepository(), *UserProgressProvider::instance(), parent)
{
}

LeaderboardModel::LeaderboardModel(JeeRepository& repository, UserProgressProvider& progress, QObject* parent)
    : QAbstractListModel(parent)
    , m_repository(repository)
    , m_progress(progress)
{
    // The average follows the results, so their signal covers both.
    connect(&m_progress, &UserProgressProvider::testResultsChanged, this, &LeaderboardModel::rerank);
    connect(&m_progress, &UserProgressProvider::displayNameChanged, this, &LeaderboardModel::rerank);
}

int LeaderboardModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant LeaderboardModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const LeaderboardEntry& row = m_rows[std::size_t(index.row())];
    switch (role) {
    case RankRole:
        return row.rank;
    case NameRole:
        return row.name;
    case ScoreTextRole:
        return LeaderboardFigures::scoreText(row.score);
    case HasMedalRole:
        return LeaderboardFigures::medalColor(row.rank).isValid();
    case MedalColorRole:
        return LeaderboardFigures::medalColor(row.rank);
    case IsCurrentUserRole:
        return row.isCurrentUser;
    default:
        return {};
    }
}

QHash<int, QByteArray> LeaderboardModel::roleNames() const
{
    return {
        { RankRole, "rank" },
        { NameRole, "name" },
        { ScoreTextRole, "scoreText" },
        { HasMedalRole, "hasMedal" },
        { MedalColorRole, "medalColor" },
        { IsCurrentUserRole, "isCurrentUser" },
    };
}

void LeaderboardModel::runLoad()
{
    runDetached(load(), "Loading the leaderboard");
}

QCoro::Task<void> LeaderboardModel::load()
{
    return loadInto(this, m_load, m_repository.getLeaderboard(), [this](SharedList<LeaderboardEntry> shipped) {
        m_shipped = std::move(shipped);
        rerank();
    });
}

void LeaderboardModel::rerank()
{
    // Progress signals can arrive before the load has finished, when there is nothing to merge
    // with yet.
    if (!m_shipped)
        return;
    const LearnerStanding learner { !m_progress.testResults().empty(), m_progress.displayName(),
        m_progress.averageScore() };
    show(mergeWithUser(*m_shipped, learner));
}

// The learner's row moving to its new place, coming or going is one step; rows that only change
// rank, name or score are redrawn where they are. Any other change (the shipped rows leaving file
// order for score order with the learner's first result) starts the list again.
void LeaderboardModel::show(std::vector<LeaderboardEntry> rows)
{
    // Keys leave out rank and score, so a learner passing two others shows as one Move although
    // three ranks change.
    const SingleRowEdit edit = singleRowEdit(keysOf(m_rows), keysOf(rows));
    switch (edit.kind) {
    case SingleRowEdit::Reset:
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
        return;
    case SingleRowEdit::Insert:
        beginInsertRows({}, edit.to, edit.to);
        // edit.to counts in the new list, which matches the old one up to that point, so it serves
        // as the insert position in both.
        m_rows.insert(m_rows.begin() + edit.to, rows[std::size_t(edit.to)]);
        endInsertRows();
        break;
    case SingleRowEdit::Remove:
        beginRemoveRows({}, edit.from, edit.from);
        m_rows.erase(m_rows.begin() + edit.from);
        endRemoveRows();
        break;
    case SingleRowEdit::Move: {
        // Qt counts the destination in the list before the move, so a downward move needs one
        // more: from 1 to 3 is announced as 4. The rotations then shift the rows in between by
        // one; from 1 to 3 turns A B C D into A C D B.
        beginMoveRows({}, edit.from, edit.from, {}, edit.to > edit.from ? edit.to + 1 : edit.to);
        const auto from = m_rows.begin() + edit.from;
        const auto to = m_rows.begin() + edit.to;
        if (edit.to < edit.from)
            std::rotate(to, from, from + 1);
        else
            std::rotate(from, from + 1, to + 1);
        endMoveRows();
        break;
    }
    case SingleRowEdit::InPlace:
        break;
    }
    // After the step both lists have the same length and order, so rows can be paired by index. An
    // insert at place 2 can shift the ranks of the rows after it, and those that differ are
    // redrawn here.
    for (std::size_t row = 0; row < rows.size(); ++row) {
        if (sameRow(m_rows[row], rows[row]))
            continue;
        m_rows[row] = rows[row];
        emit dataChanged(index(int(row)), index(int(row)));
    }
}

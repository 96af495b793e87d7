/*
 * Builds the leaderboard's row list from the shipped entries and the learner's average, working on
 * a copy so the caller's list stays unchanged.
 */
#include "features/leaderboard/leaderboard_ranking.h"

#include <QCoreApplication>
#include <algorithm>

std::vector<LeaderboardEntry> mergeWithUser(const std::vector<LeaderboardEntry>& entries, const LearnerStanding& learner)
{
    if (!learner.hasResults)
        return entries;
    std::vector<LeaderboardEntry> rows = entries;
    const QString name = QCoreApplication::translate("Leaderboard", "%1 (You)").arg(learner.displayName);
    // Rank 0 is a placeholder until the places are numbered; being appended last puts the learner
    // behind equal scores in the stable sort.
    rows.push_back({ 0, name, learner.averageScore, true });
    std::stable_sort(rows.begin(), rows.end(),
        [](const LeaderboardEntry& a, const LeaderboardEntry& b) { return a.score > b.score; });
    for (std::size_t place = 0; place < rows.size(); ++place)
        rows[place].rank = qint64(place + 1);
    return rows;
}

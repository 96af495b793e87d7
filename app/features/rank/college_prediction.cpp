/*
 * Two functions without state: one reads a rank out of text, the other filters and sorts cutoffs
 * into a new list.
 */
#include "features/rank/college_prediction.h"

#include <algorithm>

std::optional<qint64> parseRank(const QString& text)
{
    bool ok = false;
    const qint64 rank = text.trimmed().toLongLong(&ok, 10);
    // Digits too large for 64 bits also clear ok.
    if (!ok || rank <= 0)
        return std::nullopt;
    return rank;
}

std::vector<CollegeCutoff> predictColleges(const std::vector<CollegeCutoff>& cutoffs, qint64 rank, const QString& category)
{
    std::vector<CollegeCutoff> matches;
    for (const CollegeCutoff& cutoff : cutoffs) {
        if (cutoff.closingRank >= rank && cutoff.category == category)
            matches.push_back(cutoff);
    }
    // Stable, so equal closing ranks keep their input order. For rank 1000, closing ranks 3000,
    // 900 and 1000 give 1000, 3000.
    std::stable_sort(matches.begin(), matches.end(),
        [](const CollegeCutoff& a, const CollegeCutoff& b) { return a.closingRank < b.closingRank; });
    return matches;
}

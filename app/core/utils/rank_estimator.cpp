/*
 * Picks the reference rows that fit a category best, sorts them by marks and reads the estimate
 * off the straight line between the two rows around the given marks. Marks outside the table take
 * its nearest end row, so nothing is extrapolated. The awaited entry point only fetches the rows;
 * the calculation is a static function that needs no repository.
 */
#include "core/utils/rank_estimator.h"

#include "data/repositories/jee_repository.h"

#include <algorithm>
#include <cmath>

namespace {

RankEstimate point(const RankCutoff& row)
{
    return { row.percentile, row.approxRank };
}

std::vector<RankCutoff> select(const std::vector<RankCutoff>& rows, auto keep)
{
    std::vector<RankCutoff> selected;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(selected), keep);
    return selected;
}

} // namespace

RankEstimator::RankEstimator(JeeRepository& repository)
    : m_repository(repository)
{
}

// The category is taken by value so that the coroutine has its own copy during the wait.
QCoro::Task<RankEstimate> RankEstimator::estimate(double marks, QString category)
{
    const SharedList<RankCutoff> rows = co_await m_repository.getRankCutoffs();
    co_return estimateFrom(*rows, marks, category);
}

RankEstimate RankEstimator::estimateFrom(const std::vector<RankCutoff>& rows, double marks, const QString& category)
{
    if (rows.empty())
        return {};

    // The latest year is taken over all categories, so a category with no row in it falls back to
    // all of its own years mixed together.
    const qint64 latestYear
        = std::max_element(rows.begin(), rows.end(), [](const auto& a, const auto& b) { return a.year < b.year; })->year;
    // Latest year of the category, then any year of it, then every row.
    std::vector<RankCutoff> selected
        = select(rows, [&](const RankCutoff& row) { return row.category == category && row.year == latestYear; });
    if (selected.empty())
        selected = select(rows, [&](const RankCutoff& row) { return row.category == category; });
    if (selected.empty())
        selected = rows;

    // Highest marks first, as the search below expects; the stable sort keeps rows with equal
    // marks in the order they came.
    std::stable_sort(selected.begin(), selected.end(), [](const auto& a, const auto& b) { return a.marks > b.marks; });
    const RankCutoff& top = selected.front();
    const RankCutoff& bottom = selected.back();
    const double clamped = std::clamp(marks, double(bottom.marks), double(top.marks));

    if (clamped >= double(top.marks))
        return point(top);
    if (clamped > double(bottom.marks)) {
        for (std::size_t i = 0; i + 1 < selected.size(); ++i) {
            const RankCutoff& upper = selected[i];
            const RankCutoff& lower = selected[i + 1];
            if (clamped <= double(upper.marks) && clamped >= double(lower.marks)) {
                const double t = upper.marks == lower.marks
                    ? 0.0
                    : (clamped - double(lower.marks)) / double(upper.marks - lower.marks);
                // Halfway between rows of 180 marks (97.0, rank 30000) and 200 marks (98.0, rank
                // 20000), 190 marks give t = 0.5, so percentile 97.5 and rank 25000.
                const double percentile = lower.percentile + t * (upper.percentile - lower.percentile);
                // std::round rounds halves away from zero.
                const double rank = double(lower.approxRank) + t * double(upper.approxRank - lower.approxRank);
                return { percentile, static_cast<qint64>(std::round(rank)) };
            }
        }
    }
    return point(bottom);
}

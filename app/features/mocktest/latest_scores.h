#pragma once

#include "data/models/test_result.h"

#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

// The score of the most recent attempt at each test id: the first met in results kept newest
// first. The latest counts, not the best.
QHash<QString, double> latestScores(const std::vector<TestResult>& newestFirst);

// The latest score of `testId`, or none when it was never taken.
std::optional<double> latestScoreOf(const QHash<QString, double>& latestScores, const QString& testId);

// The latest score of each record (anything with an `id`), in the records' order.
template <typename Records>
std::vector<std::optional<double>> latestScoresOf(const Records& records, const QHash<QString, double>& latestScores)
{
    std::vector<std::optional<double>> scores;
    scores.reserve(records.size());
    for (const auto& record : records)
        scores.push_back(latestScoreOf(latestScores, record.id));
    return scores;
}

// Brings `scores` of `records` up to `latestScores`; gives the rows whose score changed.
template <typename Records>
QList<int> refreshLatestScores(
    const Records& records, std::vector<std::optional<double>>& scores, const QHash<QString, double>& latestScores)
{
    QList<int> changed;
    std::vector<std::optional<double>> fresh = latestScoresOf(records, latestScores);
    for (std::size_t row = 0; row < fresh.size(); ++row) {
        if (fresh[row] != scores[row])
            changed.append(int(row));
    }
    scores = std::move(fresh);
    return changed;
}

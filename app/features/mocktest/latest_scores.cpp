/*
 * Reduces a list of results to one score per test id and answers lookups with an optional, which
 * keeps a score of 0 apart from no attempt.
 */
#include "features/mocktest/latest_scores.h"

QHash<QString, double> latestScores(const std::vector<TestResult>& newestFirst)
{
    QHash<QString, double> scores;
    scores.reserve(qsizetype(newestFirst.size()));
    for (const TestResult& result : newestFirst) {
        // The first entry wins: if one id has 120 and then 90, 120 stays. A list sorted oldest
        // first would give the oldest scores.
        if (!scores.contains(result.testId))
            scores.insert(result.testId, result.score);
    }
    return scores;
}

std::optional<double> latestScoreOf(const QHash<QString, double>& latestScores, const QString& testId)
{
    const auto found = latestScores.constFind(testId);
    return found == latestScores.cend() ? std::nullopt : std::optional<double>(*found);
}

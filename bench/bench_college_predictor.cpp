#include "features/rank/college_matches_model.h"
#include "features/rank/college_prediction.h"

#include <benchmark/benchmark.h>
#include <random>

namespace {

// 50,000 cut-off rows over the five categories, closing ranks spread over the whole range.
const std::vector<CollegeCutoff>& fiftyThousandCutoffs()
{
    static const std::vector<CollegeCutoff> rows = [] {
        const QStringList categories { "General", "EWS", "OBC-NCL", "SC", "ST" };
        const QStringList types { "IIT", "NIT", "IIIT", "GFTI" };
        std::mt19937 random(2027);
        std::uniform_int_distribution<qint64> closing(1, 250000);
        std::vector<CollegeCutoff> made;
        made.reserve(50000);
        for (int i = 0; i < 50000; ++i) {
            made.push_back({ QStringLiteral("Institute of Technology %1").arg(i % 900), types[i % types.size()],
                QStringLiteral("Branch %1").arg(i % 40), categories[i % categories.size()], closing(random) });
        }
        return made;
    }();
    return rows;
}

// The filter and sort a search runs off the interface thread, for a top rank (every row of the
// category matches, the worst case).
void predictOverFiftyThousandRows(benchmark::State& state)
{
    const std::vector<CollegeCutoff>& rows = fiftyThousandCutoffs();
    for (auto _ : state)
        benchmark::DoNotOptimize(predictColleges(rows, 1, QStringLiteral("General")));
}
BENCHMARK(predictOverFiftyThousandRows)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the interface thread does with the outcome: hand the 10,000 matches to the list model.
void showTenThousandMatches(benchmark::State& state)
{
    const std::vector<CollegeCutoff> matches = predictColleges(fiftyThousandCutoffs(), 1, QStringLiteral("General"));
    CollegeMatchesModel model;
    for (auto _ : state) {
        std::vector<CollegeCutoff> copy = matches;
        model.setMatches(std::move(copy));
    }
}
BENCHMARK(showTenThousandMatches)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

// The progress holder and the pages that follow it, with 10,000 stored test results.
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "features/leaderboard/leaderboard_model.h"
#include "features/mocktest/mock_test_list_model.h"
#include "features/testhistory/score_trend_model.h"
#include "features/testhistory/test_history_model.h"
#include "features/testhistory/test_results_list_model.h"
#include "sample_result.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>

namespace {

TestResult sampleResult(int i)
{
    return ::sampleResult(QStringLiteral("mock-main-01_%1").arg(i), QDateTime::currentDateTime().addSecs(-i));
}

// A progress holder loaded with 10,000 stored results, over a store of its own.
struct TenThousandResults {
    static constexpr int count = 10000;

    QTemporaryDir dir;
    std::shared_ptr<PreferencesStore> store
        = std::make_shared<PreferencesStore>(dir.path() + QStringLiteral("/shared_preferences.json"));
    LocalUserProgressRepository repository { store };
    UserProgressProvider provider { repository };

    TenThousandResults()
    {
        QCoro::waitFor(store->open());
        QStringList stored;
        for (int i = 0; i < count; ++i)
            stored.append(sampleResult(i).toStoredText());
        store->setStringList(QStringLiteral("progress.test_results"), stored);
        store->waitForWrites();
        QCoro::waitFor(provider.load());
    }

    // The time the interface thread spends on one new result; the file is written on the
    // writer thread, so waiting for it is left out.
    void timeNewResults(benchmark::State& state)
    {
        int i = count;
        for (auto _ : state) {
            auto change = provider.addTestResult(sampleResult(i++));
            state.PauseTiming();
            QCoro::waitFor(std::move(change));
            store->waitForWrites();
            state.ResumeTiming();
        }
    }
};

void progressChangeWithTenThousandResults(benchmark::State& state)
{
    TenThousandResults progress;
    progress.timeNewResults(state);
}
BENCHMARK(progressChangeWithTenThousandResults)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// Reads `rows` rows of a list model with every role, as a first screen of the list does.
void readFirstRows(const QAbstractItemModel& model, int rows)
{
    const QList<int> roles = model.roleNames().keys();
    for (int row = 0; row < std::min(rows, model.rowCount()); ++row) {
        const QModelIndex index = model.index(row, 0);
        for (int role : roles)
            benchmark::DoNotOptimize(model.data(index, role));
    }
}

// The models of the pages that open over the stored results — the test history (results, trend,
// weakest chapters), the mock test list with its latest scores and the leaderboard — each made and
// opened over 10,000 results, with the rows a first screen shows read. The shipped content is
// decoded once beforehand, as it is by the time a student opens these pages.
void historyModelsOverTenThousandResults(benchmark::State& state)
{
    TenThousandResults progress;
    LocalJeeRepository content(QStringLiteral(VELTRASA_SOURCE_DIR));
    QCoro::waitFor(content.getMockTests());
    QCoro::waitFor(content.getLeaderboard());
    for (auto _ : state) {
        TestHistoryModel history(progress.provider, content);
        QCoro::waitFor(history.open());
        readFirstRows(*history.results(), 10);
        benchmark::DoNotOptimize(history.trend()->points());
        MockTestListModel mocks(content, progress.provider);
        QCoro::waitFor(mocks.load());
        readFirstRows(*mocks.tests(), 10);
        LeaderboardModel leaderboard(content, progress.provider);
        QCoro::waitFor(leaderboard.load());
        readFirstRows(leaderboard, 10);
        if (history.results()->rowCount() != TenThousandResults::count || mocks.tests()->rowCount() == 0
            || leaderboard.rowCount() == 0)
            state.SkipWithError("A page's model missed its rows");
    }
}
BENCHMARK(historyModelsOverTenThousandResults)->Unit(benchmark::kMillisecond)->UseRealTime();

// One new result while the history page is open: its row goes in at the top and the trend follows.
void progressChangeSeenByTheHistoryPage(benchmark::State& state)
{
    TenThousandResults progress;
    QTemporaryDir noContent; // the error log is empty, so the bank is never read
    LocalJeeRepository content(noContent.path());
    TestHistoryModel history(progress.provider, content);
    QCoreApplication::processEvents();
    progress.timeNewResults(state);
    if (history.results()->rowCount() != progress.provider.testResultCount())
        state.SkipWithError("The history missed a result");
}
BENCHMARK(progressChangeSeenByTheHistoryPage)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);

// One new result while the mock test list is open: the latest score of every test is taken again.
void progressChangeSeenByTheMockList(benchmark::State& state)
{
    TenThousandResults progress;
    QTemporaryDir noContent;
    LocalJeeRepository content(noContent.path());
    MockTestListModel mocks(content, progress.provider);
    progress.timeNewResults(state);
}
BENCHMARK(progressChangeSeenByTheMockList)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(30);
} // namespace

#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "features/mocktest/mock_test_list_model.h"
#include "features/testhistory/score_trend_model.h"
#include "features/testhistory/test_history_model.h"
#include "features/testhistory/test_results_list_model.h"
#include "large_bank.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <random>

namespace {

constexpr int bankSize = 30000;

QString bankRoot()
{
    static QTemporaryDir dir;
    static const QStringList ids = writeLargeBank(dir.path(), bankSize);
    return dir.path();
}

QStringList shuffledIds()
{
    QStringList ids;
    for (int i = 0; i < bankSize; ++i)
        ids.append(QStringLiteral("q%1").arg(i));
    std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    return ids;
}

// Every list of the bank, requested together as the pages of a fresh start would.
QCoro::Task<void> loadEverything(LocalJeeRepository& repository)
{
    auto subjects = repository.getSubjects();
    auto chapters = repository.getChapters();
    auto physics = repository.getQuestions(QStringLiteral("physics"));
    auto chemistry = repository.getQuestions(QStringLiteral("chemistry"));
    auto maths = repository.getQuestions(QStringLiteral("maths"));
    auto notes = repository.getFormulas();
    auto formulas = repository.getNotes(QStringLiteral("physics-ch0"), QStringLiteral("physics"));
    auto mocks = repository.getMockTests();
    auto weekly = repository.getWeeklyTests();
    auto papers = repository.getPreviousPapers();
    auto official = repository.getOfficialPapers();
    auto days = repository.getCrashCourse();
    auto news = repository.getNews();
    auto exams = repository.getOtherExams();
    auto board = repository.getLeaderboard();
    auto ranks = repository.getRankCutoffs();
    auto colleges = repository.getCollegeCutoffs();
    co_await subjects;
    co_await chapters;
    co_await physics;
    co_await chemistry;
    co_await maths;
    co_await notes;
    co_await formulas;
    co_await mocks;
    co_await weekly;
    co_await papers;
    co_await official;
    co_await days;
    co_await news;
    co_await exams;
    co_await board;
    co_await ranks;
    co_await colleges;
}

void decodeAllSeventeenFiles(benchmark::State& state)
{
    const QString root = bankRoot();
    for (auto _ : state) {
        LocalJeeRepository repository(root);
        QCoro::waitFor(loadEverything(repository));
    }
}
BENCHMARK(decodeAllSeventeenFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

void questionsByIdsOverTheWholeBank(benchmark::State& state)
{
    LocalJeeRepository repository(bankRoot());
    QCoro::waitFor(loadEverything(repository));
    const QStringList ids = shuffledIds();
    for (auto _ : state) {
        auto questions = QCoro::waitFor(repository.getQuestionsByIds(ids));
        benchmark::DoNotOptimize(questions);
    }
}
BENCHMARK(questionsByIdsOverTheWholeBank)->Unit(benchmark::kMillisecond)->UseRealTime();

TestResult sampleResult(int i)
{
    TestResult result;
    result.id = QStringLiteral("mock-main-01_%1").arg(i);
    result.testId = QStringLiteral("mock-main-01");
    result.testTitle = QStringLiteral("JEE Main Full Mock 1");
    result.dateTaken = { QDateTime::currentDateTime().addSecs(-i), 0 };
    result.score = 120.0;
    result.totalMarks = 300.0;
    result.correctCount = 35;
    result.wrongCount = 20;
    result.unattempted = 20;
    result.timeTakenSeconds = 9000;
    result.subjectWiseScore = { { QStringLiteral("physics"), 40.0 }, { QStringLiteral("chemistry"), 45.0 },
        { QStringLiteral("maths"), 35.0 } };
    result.percentile = 96.5;
    result.allIndiaRank = 48000;
    return result;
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

// The history page's models made over 10,000 results, with the rows a first screen shows read.
void historyModelsOverTenThousandResults(benchmark::State& state)
{
    TenThousandResults progress;
    for (auto _ : state) {
        TestResultsListModel results(progress.provider);
        ScoreTrendModel trend(progress.provider);
        for (int row = 0; row < 10; ++row) {
            const QModelIndex index = results.index(row);
            for (int role : results.roleNames().keys())
                benchmark::DoNotOptimize(results.data(index, role));
        }
        benchmark::DoNotOptimize(trend.points());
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

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

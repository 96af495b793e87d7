#include "data/datasources/local/local_jee_repository.h"
#include "large_bank.h"

#include <QCoreApplication>
#include <QCoroTask>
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

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

#include "data/datasources/local/local_jee_repository.h"
#include "large_bank.h"
#include "paired_rounds.h"

#include <QCoreApplication>
#include <QCoroTask>
#include <QDir>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentMap>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>
#include <random>

namespace {

constexpr int bankSize = 30000;

// Written once per run, in a folder removed at exit.
struct Bank {
    QTemporaryDir dir;
    LargeBank content = writeLargeBank(dir.path(), bankSize);
};

const Bank& bank()
{
    static const Bank written;
    return written;
}

QString bankRoot()
{
    return bank().dir.path();
}

QStringList shuffledIds()
{
    QStringList ids = bank().content.questionIds;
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
    auto notes = repository.getNotes(QStringLiteral("phy-chapter-00"), QStringLiteral("physics"));
    auto formulas = repository.getFormulas();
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

// What nlohmann alone costs on the same files: each read and parsed into a plain document, on the
// same worker threads the repository decodes on, and nothing more.
void parseEverythingWithNlohmann(const QString& root)
{
    const QStringList files = QDir(root + QStringLiteral("/assets/data")).entryList({ QStringLiteral("*.json") });
    QtConcurrent::blockingMap(files, [&](const QString& name) {
        QFile file(root + QStringLiteral("/assets/data/") + name);
        if (!file.open(QIODevice::ReadOnly))
            qFatal("cannot read %s", qPrintable(name));
        const QByteArray bytes = file.readAll();
        benchmark::DoNotOptimize(nlohmann::ordered_json::parse(bytes.cbegin(), bytes.cend()));
    });
}

// The full decode through the repository against nlohmann's bare parse, both reading the files
// from the page cache (each side includes the read), interleaved round by round.
void decodeAllSeventeenFiles(benchmark::State& state)
{
    const QString root = bankRoot();
    std::vector<double> decode, parseOnly;
    for (auto _ : state) {
        for (int round = 0; round < measuredRounds(); ++round) {
            decode.push_back(millisecondsOf([&] {
                LocalJeeRepository repository(root);
                QCoro::waitFor(loadEverything(repository));
            }));
            parseOnly.push_back(millisecondsOf([&] { parseEverythingWithNlohmann(root); }));
        }
    }
    state.counters["decode_ms"] = medianOf(decode);
    state.counters["decode_parse_only_ms"] = medianOf(parseOnly);
    state.counters["bank_mb"] = double(bank().content.bytes) / 1e6;
}
BENCHMARK(decodeAllSeventeenFiles)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

// The lookup the tests page makes, over every question of the bank in shuffled order; the first
// call, which also builds what the later ones reuse, is reported on its own.
void questionsByIdsOverTheWholeBank(benchmark::State& state)
{
    LocalJeeRepository repository(bankRoot());
    QCoro::waitFor(loadEverything(repository));
    const QStringList ids = shuffledIds();
    const double first
        = millisecondsOf([&] { benchmark::DoNotOptimize(QCoro::waitFor(repository.getQuestionsByIds(ids))); });
    std::vector<double> lookups;
    for (auto _ : state) {
        for (int round = 0; round < measuredRounds(); ++round)
            lookups.push_back(
                millisecondsOf([&] { benchmark::DoNotOptimize(QCoro::waitFor(repository.getQuestionsByIds(ids))); }));
    }
    state.counters["questions_by_ids_ms"] = medianOf(lookups);
    state.counters["questions_by_ids_first_ms"] = first;
}
BENCHMARK(questionsByIdsOverTheWholeBank)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

/*
 * Kills a child that keeps changing a student's progress and checks that the file it leaves loads
 * as the state after a whole number of changes. A seeded file is made once and copied for each
 * trial; the child reports each round on its standard output after flushing it, and those reports
 * bound the states the check accepts. Writer and checker derive a round's changes from its number
 * through the same helpers, so the changes, their order and the arithmetic in checkAfterKill()
 * must be altered together.
 */
#include "progress_trials.h"

#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "sample_result.h"
#include "test_support.h"

#include <QCoroTask>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QThread>

#include <csignal>
#include <cstdio>

namespace {

constexpr int seededResults = 200;
constexpr int seededBookmarks = 50;
// Rounds beyond this number come back to days already toggled, which switches them off again.
constexpr int crashCourseDays = 40;
const QString seededName = QStringLiteral("Seed Student");

// The time differs from run to run, which does no harm: the check reads the ids alone.
TestResult resultNamed(const QString& id)
{
    return sampleResult(id, QDateTime::currentDateTime());
}

QString roundResultId(int round)
{
    return QStringLiteral("crash-%1").arg(round);
}
QString roundBookmark(int round)
{
    return QStringLiteral("crash-q-%1").arg(round);
}
// Stays within 1 to 40: round 1 gives day 2, round 39 day 40, round 40 day 1, and round 41 day 2
// again.
int roundDay(int round)
{
    return round % crashCourseDays + 1;
}
// Round 0 stands for the seeded state, whose name holds until the fourth change of round 1.
QString roundName(int round)
{
    return round == 0 ? seededName : QStringLiteral("Student %1").arg(round);
}

// The progress of one file, as the app loads it at start.
struct LoadedProgress {
    // The order of the members matters: each is built from the one above it, and they are
    // destroyed in reverse.
    std::shared_ptr<PreferencesStore> store;
    LocalUserProgressRepository repository;
    UserProgressProvider progress;

    explicit LoadedProgress(const QString& file)
        : store(std::make_shared<PreferencesStore>(file))
        , repository(store)
        , progress(repository)
    {
    }
};

// Four changes in a fixed order: result, bookmark, day, name. The check works out from this order
// which of them a cut-off round may have left.
QCoro::Task<void> changeRound(UserProgressProvider& progress, PreferencesStore& store, int round)
{
    co_await progress.addTestResult(resultNamed(roundResultId(round)));
    co_await progress.toggleBookmark(roundBookmark(round));
    co_await progress.toggleCrashCourseDay(roundDay(round));
    co_await progress.setDisplayName(roundName(round));
    // Must finish before the round is reported, because the check takes a reported round as being
    // on disk.
    co_await store.flush();
}

// Touches no crash course day, so the days done start out empty, as daysAfter(0) expects.
QCoro::Task<void> seed(UserProgressProvider& progress)
{
    co_await progress.load();
    for (int i = 1; i <= seededResults; ++i)
        co_await progress.addTestResult(resultNamed(QStringLiteral("seed-%1").arg(i)));
    for (int i = 1; i <= seededBookmarks; ++i)
        co_await progress.toggleBookmark(QStringLiteral("seed-q-%1").arg(i));
    co_await progress.setDisplayName(seededName);
}

// The numbers n of the ids "{prefix}n" in `ids`, and whether `ids` holds all `seeded` seeds.
struct Numbered {
    QSet<int> numbers;
    int seeds = 0;
};

// Ids with neither prefix are passed over. A tail that is not a number becomes 0, which isOneTo()
// then rejects, as its range starts at 1.
Numbered numbered(const QStringList& ids, const QString& prefix, const QString& seedPrefix)
{
    Numbered found;
    for (const QString& id : ids) {
        if (id.startsWith(seedPrefix))
            ++found.seeds;
        else if (id.startsWith(prefix))
            found.numbers.insert(id.mid(prefix.size()).toInt());
    }
    return found;
}

// True when `numbers` is exactly 1..count.
bool isOneTo(const QSet<int>& numbers, int count)
{
    // With the size equal, finding each of 1..count also rules out extras: {1, 3} with count 2
    // passes here and fails at 2. A count of 0 asks for an empty set.
    if (numbers.size() != count)
        return false;
    for (int n = 1; n <= count; ++n) {
        if (!numbers.contains(n))
            return false;
    }
    return true;
}

// Replays the toggles instead of counting them: after 40 rounds all 40 days are done, and round 41
// takes day 2 out again, leaving 39.
QSet<int> daysAfter(int rounds)
{
    QSet<int> done;
    for (int round = 1; round <= rounds; ++round) {
        const int day = roundDay(round);
        if (!done.remove(day))
            done.insert(day);
    }
    return done;
}

// Checks the file after a kill; `reported` is the last round the child reported on disk (-1: none,
// not even its start). Returns what is wrong, or nothing.
QString checkAfterKill(const QString& file, int reported)
{
    LoadedProgress loaded(file);
    try {
        TestSupport::await(loaded.store->open());
        TestSupport::await(loaded.progress.load());
    } catch (const std::exception& error) {
        // A file that cannot be loaded is a failure of this trial; the exception does not end the
        // run.
        return QStringLiteral("the progress does not load: %1").arg(QString::fromUtf8(error.what()));
    }
    QStringList resultIds;
    for (const TestResult& result : loaded.progress.testResults())
        resultIds.append(result.id);
    const Numbered results = numbered(resultIds, QStringLiteral("crash-"), QStringLiteral("seed-"));
    const Numbered bookmarks
        = numbered(loaded.progress.bookmarkedQuestionIds(), QStringLiteral("crash-q-"), QStringLiteral("seed-q-"));
    const QList<int> dayList = loaded.progress.crashCourseDoneDays();
    const QSet<int> days(dayList.cbegin(), dayList.cend());
    const QString name = loaded.progress.displayName();
    // The seeds were on disk before any child started, so no moment of the kill excuses a missing
    // one.
    if (results.seeds != seededResults || bookmarks.seeds != seededBookmarks)
        return QStringLiteral("seeded progress lost: %1 of %2 results, %3 of %4 bookmarks")
            .arg(results.seeds)
            .arg(seededResults)
            .arg(bookmarks.seeds)
            .arg(seededBookmarks);

    // Each round is four changes; the file must be the state after some number of them, no fewer
    // than the rounds reported and at most the round under way.
    const int first = 4 * std::max(reported, 0);
    // Without a report the child had not begun its changes, so only the seeded state is accepted.
    // After round 3 was reported, 12 to 16 changes are: 16 when round 4 was written but the kill
    // came before its report.
    const int last = reported < 0 ? 0 : first + 4;
    for (int changes = first; changes <= last; ++changes) {
        // Each division counts the rounds that got as far as that step. After 6 changes, round 1
        // is complete and round 2 has its result and bookmark: 9/4 = 2 results, 8/4 = 2 bookmarks,
        // 7/4 = 1 day, 6/4 = 1 for the name. All four must fit the same number of changes.
        if (isOneTo(results.numbers, (changes + 3) / 4) && isOneTo(bookmarks.numbers, (changes + 2) / 4)
            && days == daysAfter((changes + 1) / 4) && name == roundName(changes / 4))
            return {};
    }
    return QStringLiteral("after round %1 was reported the file holds %2 results, %3 bookmarks, %4 days done and "
                          "the name \"%5\": not the state after any prefix of the changes")
        .arg(reported)
        .arg(results.numbers.size())
        .arg(bookmarks.numbers.size())
        .arg(days.size())
        .arg(name);
}

// The last complete line's number in the child's output, or -1.
int lastReported(const QByteArray& output)
{
    // Drops what follows the last newline, since the kill can cut a number short: "12" and a
    // newline followed by a torn "1" reads as 12. Without any newline nothing is left and the
    // result is -1.
    const QList<QByteArray> lines = output.left(output.lastIndexOf('\n') + 1).split('\n');
    int last = -1;
    for (const QByteArray& line : lines) {
        bool ok = false;
        const int number = line.toInt(&ok);
        if (ok)
            last = number;
    }
    return last;
}

} // namespace

// Works until it is killed; the loop has no way out of its own.
int runProgressWriter(const QString& file)
{
    LoadedProgress loaded(file);
    TestSupport::await(loaded.progress.load());
    // Tells the parent that loading is over and the changes are about to begin.
    std::puts("0");
    // Output to a pipe is buffered in blocks, so without the flush the parent would wait in vain
    // and the kill would take the reports with it.
    std::fflush(stdout);
    for (int round = 1;; ++round) {
        TestSupport::await(changeRound(loaded.progress, *loaded.store, round));
        std::printf("%d\n", round);
        std::fflush(stdout);
    }
}

TrialTally runProgressTrials(const QString& program, int trials, std::mt19937& random)
{
    TrialTally tally { QStringLiteral("progress") };
    QTemporaryDir dir;
    const QString seeded = dir.filePath(QStringLiteral("seeded.json"));
    {
        LoadedProgress seeding(seeded);
        TestSupport::await(seed(seeding.progress));
        // The seeded file must be complete before the trials start copying it.
        seeding.store->waitForWrites();
    }
    // About one trial in ten is killed within 40 ms of the start, perhaps while still loading; the
    // others are killed up to 60 ms after their first report.
    std::bernoulli_distribution duringStart(0.1);
    std::uniform_int_distribution<int> startDelayUs(0, 40000);
    std::uniform_int_distribution<int> workDelayUs(0, 60000);
    const QString file = dir.filePath(QStringLiteral("progress.json"));
    for (int trial = 1; trial <= trials; ++trial) {
        // QFile::copy() does not overwrite, so the file of the previous trial has to go first.
        QFile::remove(file);
        if (!QFile::copy(seeded, file)) {
            tally.fail(trial, QStringLiteral("the seeded file could not be copied"));
            break;
        }
        QProcess child;
        // Keeps error text out of the round numbers and leaves it to be read for the failure
        // message.
        child.setProcessChannelMode(QProcess::SeparateChannels);
        child.start(program, { QStringLiteral("progress-writer"), file });
        if (!child.waitForStarted()) {
            tally.fail(trial, QStringLiteral("the writer did not start: %1").arg(child.errorString()));
            break;
        }
        QByteArray output;
        if (duringStart(random)) {
            QThread::usleep(startDelayUs(random));
        } else {
            // Waits up to 10 seconds at a time for the first full line. If none comes the child is
            // killed all the same, and the trial counts as unreported.
            while (!output.contains('\n') && child.waitForReadyRead(10000))
                output += child.readAllStandardOutput();
            QThread::usleep(workDelayUs(random));
        }
        ::kill(pid_t(child.processId()), SIGKILL);
        child.waitForFinished();
        // Picks up the rounds reported since the first read; leaving them out would set the lower
        // bound of the check too low.
        output += child.readAllStandardOutput();
        // A child ended by SIGKILL counts as crashed, so a normal exit means the writer stopped
        // before the kill. The trial is not counted and the series ends.
        if (child.exitStatus() == QProcess::NormalExit) {
            tally.fail(trial,
                QStringLiteral("the writer stopped by itself: %1").arg(QString::fromUtf8(child.readAllStandardError())));
            break;
        }
        const int reported = lastReported(output);
        ++tally.trials;
        if (reported >= 0) {
            ++tally.killedMidWork;
            // Counted in changes, four to a round: a last report of 3 adds 12.
            tally.confirmed += 4 * qint64(reported);
        }
        const QString problem = checkAfterKill(file, reported);
        if (!problem.isEmpty())
            tally.fail(trial, problem);
    }
    return tally;
}

// Kills writers of stored state at random moments and checks what they leave behind.
//
//   crash_trials [--trials N] [--service-trials N] [--service PROGRAM] [--seed S]
//   crash_trials progress-writer FILE      (the child the progress trials start)
#include "progress_trials.h"
#include "service_trials.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstdio>
#include <random>

namespace {

// Lists at most the first 20 failures; the summary comes before them. Flushed so that the first
// series can be read while the second one runs.
void print(const TrialTally& tally)
{
    std::printf("%s\n", qPrintable(tally.summary()));
    for (const QString& failure : tally.failures.mid(0, 20))
        std::printf("  FAIL %s\n", qPrintable(failure));
    std::fflush(stdout);
}

} // namespace

// Exits with 0 when both series pass, 1 when either has a failure and 2 when a count is not valid.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    // Must come before the option parser: otherwise a child started as the writer would go on to
    // run the trials itself and start children of its own.
    if (arguments.size() == 3 && arguments.at(1) == QLatin1String("progress-writer"))
        return runProgressWriter(arguments.at(2));

    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Kills writers of stored state at random moments and checks what they leave."));
    parser.addHelpOption();
    const QCommandLineOption trials(QStringLiteral("trials"), QStringLiteral("kills of the progress writer"),
        QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption serviceTrials(QStringLiteral("service-trials"), QStringLiteral("kills of the service"),
        QStringLiteral("N"), QStringLiteral("1000"));
    const QCommandLineOption service(QStringLiteral("service"), QStringLiteral("the service program"),
        QStringLiteral("PROGRAM"), QStringLiteral(KALVORAN_SERVICE_PATH));
    const QCommandLineOption seed(
        QStringLiteral("seed"), QStringLiteral("seed of the kill moments, to repeat a run"), QStringLiteral("S"));
    parser.addOptions({ trials, serviceTrials, service, seed });
    // Ends the program itself on --help or an unknown option.
    parser.process(application);
    bool trialsOk = false;
    bool serviceTrialsOk = false;
    const int progressCount = parser.value(trials).toInt(&trialsOk);
    const int serviceCount = parser.value(serviceTrials).toInt(&serviceTrialsOk);
    // Zero is allowed and runs no trial of that series.
    if (!trialsOk || !serviceTrialsOk || progressCount < 0 || serviceCount < 0) {
        std::fprintf(stderr, "crash_trials: the numbers of trials must be whole numbers from 0\n");
        return 2;
    }
    const unsigned seedValue = parser.isSet(seed) ? parser.value(seed).toUInt() : std::random_device()();
    // Printed before the first kill, so the seed is known even if the run is cut short.
    std::printf("seed %u\n", seedValue);
    // Both series draw from this one generator, the progress trials first. Repeating the service
    // trials therefore takes the same number of progress trials as well as the same seed.
    std::mt19937 random(seedValue);

    // The writer children are this same program, started again with other arguments.
    const TrialTally progress = runProgressTrials(application.applicationFilePath(), progressCount, random);
    print(progress);
    const TrialTally accounts = runServiceTrials(parser.value(service), serviceCount, random);
    print(accounts);
    return progress.failures.isEmpty() && accounts.failures.isEmpty() ? 0 : 1;
}

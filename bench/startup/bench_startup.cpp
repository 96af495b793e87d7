// Starts the app and a bare Material window alternately, each as its own process under the same
// platform and the same host, and prints one JSON object: the medians of the time to the first
// frame and of the idle resident memory, and the app's memory after touring every page.
#include "startup/bare_window_install.h"
#include "startup/child_run.h"
#include "startup/startup_figures.h"

#include "core/selftest/self_test.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <cstdio>
#include <iostream>

namespace {

constexpr std::chrono::milliseconds startTimeout { 120000 };
// A tour of every page takes seconds; a sanitizer build on a busy machine several times that.
constexpr std::chrono::milliseconds tourTimeout { 120000 };

int positiveOption(const QCommandLineParser& parser, const QString& name, int fewest)
{
    bool number = false;
    const int value = parser.value(name).toInt(&number);
    if (!number || value < fewest || value > SelfTest::mostTours)
        throw std::invalid_argument("--" + name.toStdString() + " takes a whole number from " + std::to_string(fewest)
            + " to " + std::to_string(SelfTest::mostTours));
    return value;
}

ChildCommand appCommand(const QString& program, const QProcessEnvironment& environment, int tours)
{
    const auto timeout = startTimeout + tours * tourTimeout;
    return { program,
        { QLatin1String(SelfTest::argument), QLatin1String(SelfTest::toursArgument), QString::number(tours) },
        environment, timeout };
}

void say(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("Times the app's start against a bare Material window and measures its memory; prints JSON."));
    parser.addHelpOption();
    parser.addOption({ QStringLiteral("rounds"), QStringLiteral("Starts of each program (at least 1)."),
        QStringLiteral("N"), QStringLiteral("7") });
    parser.addOption({ QStringLiteral("tours"), QStringLiteral("Tours of every page after the first one."),
        QStringLiteral("N"), QStringLiteral("20") });
    parser.addOption({ QStringLiteral("platform"), QStringLiteral("Qt platform of both programs."),
        QStringLiteral("name"), qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen")) });
    parser.addOption({ QStringLiteral("app"), QStringLiteral("The app's program, with its data folder beside it."),
        QStringLiteral("path"), QStringLiteral(APP_PROGRAM) });
    parser.addOption({ QStringLiteral("smoke"), QStringLiteral("One round and one repeated tour.") });
    parser.process(application);

    try {
        const bool smoke = parser.isSet(QStringLiteral("smoke"));
        const int rounds = smoke ? 1 : positiveOption(parser, QStringLiteral("rounds"), 1);
        StartupRuns runs;
        runs.repeatedTours = smoke ? 1 : positiveOption(parser, QStringLiteral("tours"), 0);
        runs.platform = parser.value(QStringLiteral("platform"));
        const QString app = parser.value(QStringLiteral("app"));

        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), runs.platform);
        const BareWindowInstall bare(app, QStringLiteral(BARE_WINDOW_MODULE));
        const ChildCommand bareCommand { bare.program(), {}, environment, startTimeout };

        // Alternating which goes first cancels a drift of the machine's load across the rounds.
        for (int round = 0; round < rounds; ++round) {
            const bool appFirst = round % 2 == 0;
            for (const bool isApp : { appFirst, !appFirst }) {
                ChildRun run = runChild(isApp ? appCommand(app, environment, 0) : bareCommand);
                say((isApp ? "app  " : "bare ") + std::to_string(run.firstFrameMs) + " ms");
                (isApp ? runs.app : runs.bare).push_back(std::move(run));
            }
        }
        say("touring every page " + std::to_string(1 + runs.repeatedTours) + " times");
        runs.touring = runChild(appCommand(app, environment, 1 + runs.repeatedTours));

        std::cout << startupFigures(runs).dump(2) << std::endl;
        return 0;
    } catch (const std::exception& error) {
        say(std::string("bench_startup: ") + error.what());
        return 1;
    }
}

/*
 * Runs the host from the command line to the exit code. Help and version requests are answered
 * first, before any Qt application object exists; otherwise that object strips its own options and
 * the rest go to startHost. Both paths let the platform object turn positions in the original
 * command line into arguments.
 */
#include "app_settings.h"
#include "application_identity.h"
#include "host_start.h"
#include "platform/argument_text.h"
#include "platform/host_options.h"

#include <QApplication>
#include <cstdio>
#include <numeric>

namespace {

constexpr char programName[] = "kalvoran_jee_2027";

std::vector<std::size_t> allPositions(std::size_t count)
{
    std::vector<std::size_t> positions(count);
    // A count of 3 gives 0, 1, 2.
    std::iota(positions.begin(), positions.end(), std::size_t(0));
    return positions;
}

// Answers --help and --version; false when the app is to run.
bool answeredOption(HostPlatform& platform, const std::vector<const char*>& commandLine)
{
    const auto arguments = platform.moduleArguments(allPositions(commandLine.size()), commandLine);
    switch (HostOptions::requestFrom(arguments)) {
    case HostOptions::Request::ShowHelp:
        std::fputs(HostOptions::helpText(programName).c_str(), stdout);
        return true;
    case HostOptions::Request::ShowVersion:
        std::fputs(HostOptions::versionText(programName, AppSettings::productVersion).c_str(), stdout);
        return true;
    case HostOptions::Request::Run:
        return false;
    }
    return false;
}

int runApplication(HostPlatform& platform, int argc, char* argv[])
{
    // Copied before QApplication edits argc and argv: with `-platform offscreen x` after the
    // program name, this keeps four pointers and the later copy two.
    const std::vector<const char*> commandLine(argv, argv + argc);
    // Charts need the widgets application object. It takes its own options (-platform …) out of argv.
    QApplication application(argc, argv);
    setApplicationIdentity();

    const std::vector<const char*> remaining(argv, argv + argc);
    const std::vector<std::string> arguments
        = platform.moduleArguments(ArgumentText::remainingPositions(commandLine, remaining), commandLine);
    return startHost(platform, QCoreApplication::applicationDirPath() + QStringLiteral("/data"), arguments);
}

} // namespace

int main(int argc, char* argv[])
{
    const std::unique_ptr<HostPlatform> platform = createHostPlatform();
    platform->attachConsole();
    if (answeredOption(*platform, std::vector<const char*>(argv, argv + argc)))
        return 0;
    // Paired with uninitialiseThread(), which runs only after runApplication has returned and its
    // QApplication is destroyed.
    platform->initialiseThread();
    const int exitCode = runApplication(*platform, argc, argv);
    platform->uninitialiseThread();
    return exitCode;
}

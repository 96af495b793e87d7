/*
 * Decides from the argument list whether the host answers by itself or runs the app, and builds
 * the text for the two answers. Nothing is printed here; the functions only return values.
 */
#include "platform/host_options.h"

namespace HostOptions {

Request requestFrom(const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments) {
        // Compares the whole argument, so "--help=1" does not match. Arguments that match nothing
        // are passed over without an error, and an empty list means Run.
        if (argument == "--help" || argument == "-h")
            return Request::ShowHelp;
        if (argument == "--version")
            return Request::ShowVersion;
    }
    return Request::Run;
}

std::string helpText(std::string_view programName)
{
    // The list of options is fixed text, so an option added elsewhere has to be added here by
    // hand.
    std::string text = "Usage: ";
    text += programName;
    text += " [options]\n"
            "Kalvoran JEE 2027: practice, tests and progress for the JEE exams.\n"
            "\n"
            "Options:\n"
            "  -h, --help     shows this help and exits\n"
            "  --version      shows the product version and exits\n"
            "  --self-test    opens every page of the app once with a temporary profile and reports each;\n"
            "                 exit code 0 only when all pass\n"
            "  --tours N      with --self-test: opens every page N times (0 to 1000, default 1) and\n"
            "                 reports the resident memory after each round\n";
    return text;
}

std::string versionText(std::string_view programName, std::string_view productVersion)
{
    std::string text(programName);
    text += ' ';
    text += productVersion;
    text += '\n';
    return text;
}

} // namespace HostOptions

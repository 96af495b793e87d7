#pragma once

#include <string>
#include <string_view>
#include <vector>

// The options the host answers itself, before it loads the app module or opens a window.
namespace HostOptions {

enum class Request { Run, ShowHelp, ShowVersion };

// The first of --help (or -h) and --version among the arguments decides; otherwise the app runs.
Request requestFrom(const std::vector<std::string>& arguments);

// The answer to --help: usage and every option the product understands.
std::string helpText(std::string_view programName);

// The answer to --version.
std::string versionText(std::string_view programName, std::string_view productVersion);

} // namespace HostOptions

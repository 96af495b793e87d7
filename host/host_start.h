#pragma once

#include "platform/host_platform.h"

#include <QString>
#include <string>
#include <vector>

// Loads the app module from `dataFolder`, lets it fill a new main window and runs the event loop;
// the exit code. The window is shown only after the app's first frame, and never when the module
// cannot be loaded or its page cannot be created (exit code 1).
int startHost(HostPlatform& platform, const QString& dataFolder, const std::vector<std::string>& arguments);

#pragma once

#include "platform/window_scaling.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// What the host needs from the operating system beyond what the toolkit does: the console, the
// thread's component model, the window's placement, icon and title-bar theme, and the arguments as
// the system passed them. No toolkit types here, so that each system's part builds on its own.
class HostPlatform {
public:
    // The native window: a window handle on Windows, a window id elsewhere.
    using NativeWindow = std::uintptr_t;

    // A change of system settings that a native message announces.
    enum class SystemChange { None, Colours, Fonts };

    virtual ~HostPlatform() = default;

    // Connects standard output and error to the console the program was started from, or to a new
    // one when a debugger runs it without a console.
    virtual void attachConsole() = 0;

    // The per-thread services of the system, set up for the main thread for the whole run.
    virtual void initialiseThread() = 0;
    virtual void uninitialiseThread() = 0;

    // The app module's arguments in UTF-8: those at `positions` of the command line (position 0, the
    // program itself, is never passed); `argv` is the command line as the C runtime split it.
    virtual std::vector<std::string> moduleArguments(
        const std::vector<std::size_t>& positions, const std::vector<const char*>& argv)
        = 0;

    // Places a new, still hidden top-level window at `logical` on the monitor nearest its origin and
    // gives it the application icon and the title-bar theme.
    virtual void prepareWindow(NativeWindow window, const WindowRect& logical) = 0;

    // Draws the title bar dark or light as the system's app mode says.
    virtual void applyTitleBarTheme(NativeWindow window) = 0;

    // Looks at a native message before the toolkit does: which setting changed, if any, for `window`.
    virtual SystemChange inspectMessage(const void* message, NativeWindow window) = 0;
};

// The implementation for the system the program was built for.
std::unique_ptr<HostPlatform> createHostPlatform();

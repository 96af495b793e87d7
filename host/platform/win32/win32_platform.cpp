/*
 * Implements HostPlatform on the Win32 API. Thread set-up and tear-down are paired through
 * m_comInitialised, the only state the class keeps. A new window is scaled by the DPI of its
 * monitor, given its icon and then passed to applyTitleBarTheme, which reads the registry afresh
 * on each call and so can be repeated after a settings change. inspectMessage only reports such a
 * change and leaves the reaction to its caller; its one side effect is turning on title-bar
 * scaling while a window is being created.
 */
#include "platform/argument_text.h"
#include "platform/host_platform.h"
#include "platform/title_bar_theme.h"
#include "platform/win32/resource_ids.h"

#include <windows.h>

#include <dwmapi.h>
#include <shellapi.h>
#include <shellscalingapi.h>

#include <cstdio>
#include <io.h>
#include <iostream>

namespace {

// DWMWA_USE_IMMERSIVE_DARK_MODE; older SDK headers do not name it.
constexpr DWORD immersiveDarkModeAttribute = 20;

// GetStdHandle gives null when the process has no such handle and INVALID_HANDLE_VALUE when the
// call fails; both count as having none.
bool hasStandardHandle(DWORD which)
{
    const HANDLE handle = GetStdHandle(which);
    return handle != nullptr && handle != INVALID_HANDLE_VALUE;
}

// A stream that had nowhere to go (a windowed program) writes to the console from now on.
void reopenOnConsole(FILE* stream, int descriptor)
{
    FILE* reopened = nullptr;
    if (freopen_s(&reopened, "CONOUT$", "w", stream) != 0)
        _dup2(_fileno(stream), descriptor);
}

std::optional<std::uint32_t> readAppsUseLightTheme()
{
    DWORD value = 0;
    // Goes in as the buffer's size in bytes. RRF_RT_REG_DWORD makes the read fail for a value of
    // another type, so nothing else can land in the buffer.
    DWORD size = sizeof(value);
    const LSTATUS status
        = RegGetValueW(HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
            L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value;
}

// Found at run time, so that the program still starts on systems without it.
void enableNonClientDpiScaling(HWND window)
{
    // The handle is borrowed: GetModuleHandleW adds no reference, so there is nothing to free.
    const HMODULE user32 = GetModuleHandleW(L"User32.dll");
    if (!user32)
        return;
    using EnableNonClientDpiScalingFunction = BOOL(WINAPI*)(HWND);
    const auto enable = reinterpret_cast<EnableNonClientDpiScalingFunction>(
        reinterpret_cast<void (*)()>(GetProcAddress(user32, "EnableNonClientDpiScaling")));
    if (enable)
        enable(window);
}

unsigned dpiOfMonitorNearest(POINT point)
{
    const HMONITOR monitor = MonitorFromPoint(point, MONITOR_DEFAULTTONEAREST);
    // X and Y are the same for the effective DPI, so returning dpiX alone is enough; a failed
    // query falls back to 96, which means no scaling.
    UINT dpiX = WindowScaling::baseDpi;
    UINT dpiY = WindowScaling::baseDpi;
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpiX, &dpiY)))
        return WindowScaling::baseDpi;
    return dpiX;
}

class Win32Platform final : public HostPlatform {
public:
    void attachConsole() override
    {
        // Both handles are checked before a console is attached, since attaching can itself set
        // the standard handles and hide that there were none.
        const bool hadOutput = hasStandardHandle(STD_OUTPUT_HANDLE);
        const bool hadError = hasStandardHandle(STD_ERROR_HANDLE);
        // AllocConsole is tried only when attaching failed and a debugger is present. With no
        // console at all the streams are left as they were.
        if (!AttachConsole(ATTACH_PARENT_PROCESS) && !(IsDebuggerPresent() && AllocConsole()))
            return;
        // Output already redirected to a file or a pipe stays there.
        if (!hadOutput)
            reopenOnConsole(stdout, 1);
        if (!hadError)
            reopenOnConsole(stderr, 2);
        // Keeps std::cout and std::cerr in step with stdout and stderr, which may just have been
        // reopened.
        std::ios::sync_with_stdio();
    }

    void initialiseThread() override
    {
        // S_FALSE, for a thread already initialised the same way, counts as success and also needs
        // its CoUninitialize. A failure such as RPC_E_CHANGED_MODE must not be balanced by one.
        m_comInitialised = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    }

    void uninitialiseThread() override
    {
        if (m_comInitialised)
            CoUninitialize();
        m_comInitialised = false;
    }

    std::vector<std::string> moduleArguments(
        const std::vector<std::size_t>& positions, const std::vector<const char*>&) override
    {
        // The C runtime's copy is in the local code page; the wide command line has every character.
        int count = 0;
        // The array and its strings are one block, released by the single LocalFree below, so each
        // string has to be converted before that.
        LPWSTR* wide = CommandLineToArgvW(GetCommandLineW(), &count);
        if (!wide)
            return {};
        std::vector<std::string> arguments;
        for (const std::size_t position : positions) {
            // Skips the program itself and positions past the end. An argument that cannot be
            // converted is still added, as an empty string, so those after it keep their places.
            if (position > 0 && position < std::size_t(count))
                arguments.push_back(ArgumentText::utf8FromUtf16(reinterpret_cast<const char16_t*>(wide[position])));
        }
        LocalFree(wide);
        return arguments;
    }

    void prepareWindow(NativeWindow window, const WindowRect& logical) override
    {
        const HWND handle = reinterpret_cast<HWND>(window);
        const unsigned dpi = dpiOfMonitorNearest(POINT { logical.x, logical.y });
        const WindowRect physical = WindowScaling::toPhysical(logical, dpi);
        // SWP_NOZORDER makes the null second argument ignored, and SWP_NOACTIVATE keeps the focus
        // where it is. No flag shows the window, so it stays hidden.
        SetWindowPos(
            handle, nullptr, physical.x, physical.y, physical.width, physical.height, SWP_NOZORDER | SWP_NOACTIVATE);
        // LoadIconW returns a shared icon, which must not be destroyed, so the handle is not kept.
        if (const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(APPLICATION_ICON_ID))) {
            SendMessageW(handle, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
            SendMessageW(handle, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
        }
        applyTitleBarTheme(window);
    }

    void applyTitleBarTheme(NativeWindow window) override
    {
        const std::optional<bool> dark = TitleBarTheme::darkFor(readAppsUseLightTheme());
        if (!dark)
            return;
        const BOOL value = *dark ? TRUE : FALSE;
        DwmSetWindowAttribute(reinterpret_cast<HWND>(window), immersiveDarkModeAttribute, &value, sizeof(value));
    }

    SystemChange inspectMessage(const void* message, NativeWindow window) override
    {
        const MSG* msg = static_cast<const MSG*>(message);
        // Has to come before the handle comparison below: this message arrives while the window is
        // still being created, when the caller cannot know its handle yet.
        if (msg->message == WM_NCCREATE) {
            // Our window's handle is not known before it exists; every top-level window gets it.
            const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(msg->lParam);
            if (creation && !(creation->style & WS_CHILD))
                enableNonClientDpiScaling(msg->hwnd);
            return SystemChange::None;
        }
        if (msg->hwnd != reinterpret_cast<HWND>(window))
            return SystemChange::None;
        switch (msg->message) {
        // WM_SETTINGCHANGE covers many settings and its details are not examined, so Colours can
        // be reported when no colour has changed.
        case WM_DWMCOLORIZATIONCOLORCHANGED:
        case WM_SETTINGCHANGE:
            return SystemChange::Colours;
        case WM_FONTCHANGE:
            return SystemChange::Fonts;
        default:
            return SystemChange::None;
        }
    }

private:
    // True while a CoUninitialize is owed; clearing it makes a second uninitialiseThread() do
    // nothing.
    bool m_comInitialised = false;
};

} // namespace

std::unique_ptr<HostPlatform> createHostPlatform()
{
    return std::make_unique<Win32Platform>();
}

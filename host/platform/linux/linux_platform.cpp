#include "platform/argument_text.h"
#include "platform/host_platform.h"
#include "platform/title_bar_theme.h"

#include <QGuiApplication>
#include <QPalette>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

#include <cstdlib>
#include <cstring>

namespace {

// The desktop's light or dark choice, as the toolkit's platform theme reports it in the palette.
std::uint32_t appsUseLightThemeFromPalette()
{
    const QColor window = QGuiApplication::palette().color(QPalette::Window);
    return window.lightness() >= 128 ? 1 : 0;
}

#if QT_CONFIG(xcb)
xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const xcb_intern_atom_cookie_t cookie = xcb_intern_atom(connection, 0, std::strlen(name), name);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// X11 window managers that draw GTK-style title bars read this hint.
void setThemeVariant(xcb_connection_t* connection, xcb_window_t window, bool dark)
{
    const xcb_atom_t variant = internAtom(connection, "_GTK_THEME_VARIANT");
    const xcb_atom_t utf8 = internAtom(connection, "UTF8_STRING");
    if (variant == XCB_ATOM_NONE || utf8 == XCB_ATOM_NONE)
        return;
    const char* value = dark ? "dark" : "light";
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, variant, utf8, 8, std::strlen(value), value);
    xcb_flush(connection);
}
#endif

class LinuxPlatform final : public HostPlatform {
public:
    // A terminal's standard streams are inherited; there is nothing to attach.
    void attachConsole() override { }
    void initialiseThread() override { }
    void uninitialiseThread() override { }

    std::vector<std::string> moduleArguments(
        const std::vector<std::size_t>& positions, const std::vector<const char*>& argv) override
    {
        std::vector<std::string> arguments;
        for (const std::size_t position : positions) {
            if (position > 0 && position < argv.size())
                arguments.push_back(ArgumentText::validUtf8OrEmpty(argv[position] ? argv[position] : ""));
        }
        return arguments;
    }

    // The toolkit has placed the window at the logical rectangle and scales it for the screen.
    void prepareWindow(NativeWindow window, const WindowRect&) override { applyTitleBarTheme(window); }

    void applyTitleBarTheme([[maybe_unused]] NativeWindow window) override
    {
#if QT_CONFIG(xcb)
        // Other platforms (offscreen among them) may offer the interface without an X11 window.
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            return;
        const auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
        if (!x11 || !x11->connection())
            return;
        if (const std::optional<bool> dark = TitleBarTheme::darkFor(appsUseLightThemeFromPalette()))
            setThemeVariant(x11->connection(), xcb_window_t(window), *dark);
#endif
    }

    // Theme and font changes reach the window as toolkit events here.
    SystemChange inspectMessage(const void*, NativeWindow) override
    {
        return SystemChange::None;
    }
};

} // namespace

std::unique_ptr<HostPlatform> createHostPlatform()
{
    return std::make_unique<LinuxPlatform>();
}

#include "core/selftest/message_verdict.h"

#include <QLatin1StringView>
#include <algorithm>
#include <array>

namespace {

// What a platform plugin without a window manager (offscreen) says when asked for a window
// feature it lacks; none of them changes what a page draws. Fonts, OpenGL and the like are
// left out on purpose: a plugin that cannot load them does change the pages.
constexpr std::array windowFeatureNotices {
    QLatin1StringView("This plugin does not support setting window opacity"),
    QLatin1StringView("This plugin does not support raise()"),
    QLatin1StringView("This plugin does not support lower()"),
    QLatin1StringView("This plugin does not support propagateSizeHints()"),
    QLatin1StringView("This plugin does not support setting window masks"),
};

} // namespace

// Every warning, critical or fatal message fails the page it appears on, whatever its category:
// QML and JavaScript warnings (console.warn, TypeError, ReferenceError), binding loops, images
// that "Cannot open", components that cannot be created, and the app's own warnings, since in a
// fresh profile a store or session that warns is broken too. Debug and info lines are expected:
// that is where the app reports what it refused or gave up on, such as a service call to the
// loopback stand-in that answers no ("The stored session was not refreshed"). So are the
// platform's notices about window features it lacks.
MessageVerdict classifyMessage(QtMsgType type, const QString& text)
{
    if (type == QtDebugMsg || type == QtInfoMsg)
        return MessageVerdict::Expected;
    const bool windowFeature = std::any_of(windowFeatureNotices.begin(), windowFeatureNotices.end(),
        [&](QLatin1StringView notice) { return text == notice; });
    return windowFeature ? MessageVerdict::Expected : MessageVerdict::Failure;
}

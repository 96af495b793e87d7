/*
 * Maps the light-theme value to a dark flag, keeping "unknown" apart from "light".
 */
#include "platform/title_bar_theme.h"

namespace TitleBarTheme {

std::optional<bool> darkFor(std::optional<std::uint32_t> appsUseLightTheme)
{
    if (!appsUseLightTheme)
        return std::nullopt;
    return *appsUseLightTheme == 0;
}

} // namespace TitleBarTheme

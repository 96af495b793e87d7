#pragma once

#include <cstdint>
#include <optional>

namespace TitleBarTheme {

// Whether the title bar is drawn dark, from the system's "apps use light theme" value (0 = dark
// apps); nothing when the value could not be read, so the title bar is left as the system drew it.
std::optional<bool> darkFor(std::optional<std::uint32_t> appsUseLightTheme);

} // namespace TitleBarTheme

#pragma once

class QQuickView;

// On request of the environment, says on standard output when the window first swapped a frame
// that shows the app's page, so that a launcher can time the start from outside. Unset, it
// connects nothing and costs nothing.
namespace FirstFrameReport {

inline constexpr char variable[] = "VELTRASA_REPORT_FIRST_FRAME";
// The line is this prefix and the moment in nanoseconds of std::chrono::steady_clock, the
// system's monotonic clock, which the launcher reads too.
inline constexpr char linePrefix[] = "first frame at steady clock ns: ";

// Call before the window is shown; the page may come before or after that.
void watch(QQuickView& view);

} // namespace FirstFrameReport

#pragma once

// A window's origin and size, in logical pixels (96 dpi) or in the physical pixels of a monitor.
struct WindowRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    friend bool operator==(const WindowRect&, const WindowRect&) = default;
};

namespace WindowScaling {

inline constexpr unsigned baseDpi = 96;

// Physical pixels of a logical rectangle on a monitor of the given DPI; fractions are dropped, as
// the system does when it scales window metrics.
WindowRect toPhysical(const WindowRect& logical, unsigned dpi);

} // namespace WindowScaling

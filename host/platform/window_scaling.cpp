/*
 * Multiplies position and size alike by dpi / 96, cutting toward zero: at 144 dpi a width of 101
 * becomes 151.
 */
#include "platform/window_scaling.h"

namespace WindowScaling {

WindowRect toPhysical(const WindowRect& logical, unsigned dpi)
{
    const double factor = double(dpi) / baseDpi;
    const auto scale = [factor](int value) { return static_cast<int>(value * factor); };
    return { scale(logical.x), scale(logical.y), scale(logical.width), scale(logical.height) };
}

} // namespace WindowScaling

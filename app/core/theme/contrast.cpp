/*
 * Blends a translucent foreground onto its background before comparing luminances, so the ratio
 * describes the colour that is really seen.
 */
#include "core/theme/contrast.h"

#include <algorithm>
#include <cmath>

namespace Contrast {

QColor over(const QColor& top, const QColor& under)
{
    const double a = top.alphaF();
    return QColor::fromRgbF(float(top.redF() * a + under.redF() * (1 - a)),
        float(top.greenF() * a + under.greenF() * (1 - a)), float(top.blueF() * a + under.blueF() * (1 - a)));
}

double relativeLuminance(const QColor& colour)
{
    const auto channel = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
}

double ratio(const QColor& foreground, const QColor& background)
{
    const double a = relativeLuminance(over(foreground, background));
    const double b = relativeLuminance(background);
    // Ordering the two luminances keeps the ratio at 1 or above whichever side is lighter; black
    // on white gives 1.05 / 0.05 = 21.
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

} // namespace Contrast

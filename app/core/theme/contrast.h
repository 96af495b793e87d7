#pragma once

#include <QColor>

// Contrast as WCAG defines it, so that colours chosen at run time stay readable.
namespace Contrast {

// The ratios WCAG AA asks for: body text, and large text or icons.
inline constexpr double text = 4.5;
inline constexpr double large = 3.0;

// `top` painted with its alpha over the opaque `under`.
QColor over(const QColor& top, const QColor& under);
double relativeLuminance(const QColor& colour);
// The ratio of `foreground` (with its alpha) painted on the opaque `background`, 1 to 21.
double ratio(const QColor& foreground, const QColor& background);

} // namespace Contrast

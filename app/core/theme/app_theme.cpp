#include "core/theme/app_theme.h"

#include "core/theme/contrast.h"

ThemeColors AppTheme::base(Brightness brightness)
{
    ThemeColors colors;
    colors.dark = brightness == Brightness::Dark;
    if (colors.dark) {
        colors.pageBackground = QColor(0x0E, 0x12, 0x20);
        colors.topBarText = QColor(0xF2, 0xF4, 0xFA);
        colors.surface = QColor(0x17, 0x1C, 0x2E);
        colors.chipBackground = QColor(0x17, 0x1C, 0x2E);
        colors.unselectedTab = QColor(0xA0, 0xA7, 0xC0);
        colors.divider = QColor::fromRgbF(1, 1, 1, 0.08f);
        colors.text = QColor(0xF2, 0xF4, 0xFA);
        colors.secondaryText = QColor(0xA0, 0xA7, 0xC0);
        colors.formAccent = QColor(0x9C, 0xC7, 0xB8);
        colors.emphasis = QColor(0x9D, 0xB4, 0xF0);
        colors.fieldBorder = QColor(0x3B, 0x43, 0x58);
        colors.signInGroundTop = colors.pageBackground;
        colors.signInGroundBottom = QColor(0x16, 0x1C, 0x30);
        colors.signInFieldFill = QColor(0x17, 0x1C, 0x2E);
        // A light sage button with dark text: dark green would vanish into the night page.
        colors.formButton = colors.formAccent;
        colors.formButtonText = colors.pageBackground;
        colors.errorText = QColor(0xFF, 0x8A, 0x8E);
        colors.errorBoxBackground = QColor(0x3A, 0x1D, 0x22);
        colors.errorBoxText = colors.errorText;
        colors.notVisitedTile = QColor(0x2A, 0x31, 0x46);
        colors.notVisitedTileText = colors.text;
        // A lighter purple than by day, so the tile stands out from the night page.
        colors.markedTile = QColor(0x7E, 0x52, 0xD1);
    } else {
        colors.pageBackground = QColor(0xF6, 0xF7, 0xFB);
        colors.topBarText = QColor(0x1A, 0x1F, 0x36);
        colors.surface = QColor(Qt::white);
        colors.chipBackground = QColor(0xF6, 0xF7, 0xFB);
        colors.unselectedTab = grey();
        colors.divider = QColor::fromRgbF(0, 0, 0, 0.08f);
        colors.text = QColor(0x1A, 0x1F, 0x36);
        colors.secondaryText = grey();
        colors.formAccent = darkGreen();
        colors.emphasis = navy();
        colors.fieldBorder = QColor(0xC9, 0xCF, 0xCB);
        colors.signInGroundTop = QColor(0xF7, 0xF3, 0xE9);
        colors.signInGroundBottom = QColor(0xEF, 0xE7, 0xD5);
        colors.signInFieldFill = QColor::fromRgbF(1, 1, 1, 0.9f);
        colors.formButton = darkGreen();
        colors.formButtonText = QColor(Qt::white);
        colors.errorText = red();
        colors.errorBoxBackground = QColor(0xFD, 0xEC, 0xEC);
        colors.errorBoxText = QColor(0xB4, 0x23, 0x18);
        colors.notVisitedTile = QColor(0xE3, 0xE6, 0xED);
        colors.notVisitedTileText = colors.text;
        colors.markedTile = QColor(0x6A, 0x3F, 0xB5);
    }
    // Deeper than the brand's red and green, so that white numbers read on them.
    colors.notAnsweredTile = QColor(0xC6, 0x2F, 0x35);
    colors.answeredTile = QColor(0x17, 0x7A, 0x48);
    colors.stateTileText = QColor(Qt::white);
    return colors;
}

QColor AppTheme::tone(const QColor& colour, bool dark)
{
    if (!dark)
        return colour;
    const ThemeColors scheme = base(Brightness::Dark);
    const QRgb rgb = colour.rgba();
    // The brand's dark colours have their own light counterparts.
    if (rgb == navy().rgba() || rgb == deepNavy().rgba() || rgb == sidebarGradientEnd().rgba())
        return scheme.emphasis;
    if (rgb == grey().rgba())
        return scheme.secondaryText;
    if (rgb == darkGreen().rgba())
        return scheme.formAccent;
    // Any other colour is mixed with white until it reads on a card under the faint tint of its
    // own colour (up to a quarter) that badges and chips put behind it.
    QColor tint = colour;
    tint.setAlphaF(0.25f);
    const QColor tinted = Contrast::over(tint, scheme.surface);
    QColor toned = colour;
    for (int step = 1; step <= 10 && Contrast::ratio(toned, tinted) < Contrast::text; ++step) {
        const float white = float(step) / 10;
        toned = QColor::fromRgbF(colour.redF() + (1 - colour.redF()) * white,
            colour.greenF() + (1 - colour.greenF()) * white, colour.blueF() + (1 - colour.blueF()) * white,
            colour.alphaF());
    }
    return toned;
}

QColor AppTheme::inkOn(const QColor& fill) const
{
    const QColor white = onNavy();
    const QColor ink = light().text;
    return Contrast::ratio(white, fill) >= Contrast::text || Contrast::ratio(white, fill) >= Contrast::ratio(ink, fill)
        ? white
        : ink;
}

#pragma once

#include "core/theme/contrast.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <algorithm>
#include <optional>
#include <vector>

namespace TestSupport {

// At least the 3:1 contrast asked of icons and bold labels, so nothing fades into what is under it.
inline bool readableOn(const QColor& foreground, const QColor& background)
{
    return Contrast::ratio(foreground, background) >= Contrast::large;
}

// Every visible text and icon of a shown window whose colour, against what is drawn under it, is
// below what WCAG AA asks. What is under a text is read from the window's own picture: the most
// common colour inside the text's box, which the glyphs only sprinkle. Disabled controls are
// exempt, as WCAG exempts inactive components.
class ContrastAudit {
public:
    explicit ContrastAudit(QQuickWindow& window)
        : m_window(window)
        , m_picture(window.grabWindow().convertToFormat(QImage::Format_RGB32))
    {
        // To see what a failure saw: VELTRASA_CONTRAST_PICTURES=<folder> keeps every picture.
        static int taken = 0;
        const QString folder = qEnvironmentVariable("VELTRASA_CONTRAST_PICTURES");
        if (!folder.isEmpty())
            m_picture.save(QStringLiteral("%1/contrast-%2.png").arg(folder).arg(taken++));
    }

    // One line per text below its threshold: text, colours, ratio and the threshold.
    // Under `root` only, for a popup over a dimmed page.
    QStringList failures(QQuickItem* root = nullptr) const
    {
        QStringList found;
        visit(root ? root : m_window.contentItem(), 1.0, QRectF(QPointF(), m_window.size()), found);
        return found;
    }

private:
    void visit(QQuickItem* item, double opacity, QRectF clip, QStringList& found) const
    {
        // Decoration (a faint backdrop) carries no information, and WCAG exempts it.
        if (!item || !item->isVisible() || !item->isEnabled() || item->property("decorative").toBool())
            return;
        opacity *= item->opacity();
        if (opacity < 0.05)
            return;
        const QRectF box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        if (item->clip())
            clip = clip.intersected(box);
        if (item->inherits("QQuickText"))
            check(item, opacity, box.intersected(clip), found);
        for (QQuickItem* child : item->childItems())
            visit(child, opacity, clip, found);
    }

    void check(QQuickItem* text, double opacity, const QRectF& box, QStringList& found) const
    {
        const QString content = text->property("text").toString();
        if (content.trimmed().isEmpty() || box.width() < 4 || box.height() < 4)
            return;
        // What the text needs: the glyphs' box, not the item's stretched width.
        const QRectF painted = text->mapRectToScene(QRectF(0, 0,
            std::min(text->width(), text->property("contentWidth").toReal()),
            std::min(text->height(), text->property("contentHeight").toReal())));
        // A few pixels around the glyphs, so that a filled icon still shows what it sits on.
        const QRect area
            = painted.intersected(box).toAlignedRect().adjusted(-3, -3, 3, 3).intersected(m_picture.rect());
        if (area.width() < 4 || area.height() < 4)
            return;
        QColor colour = text->property("color").value<QColor>();
        colour.setAlphaF(float(colour.alphaF() * opacity));
        std::optional<QColor> background = drawnUnder(text);
        if (!background)
            background = commonColour(area, colour);
        if (!background)
            return;
        const QFont font = text->property("font").value<QFont>();
        const bool icon = font.family().contains(QLatin1String("Material Icons"));
        const double pixels = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * 4 / 3;
        const bool large = pixels >= 24 || (pixels >= 18.66 && font.weight() >= QFont::Bold);
        const double needed = icon || large ? Contrast::large : Contrast::text;
        const double ratio = Contrast::ratio(colour, *background);
        if (ratio + 0.005 < needed)
            found.append(QStringLiteral("\"%1\" (%2 at %7,%8) %3 on %4: %5 < %6")
                             .arg(icon ? QStringLiteral("icon ") + content : content.left(40), text->objectName(),
                                 colour.name(QColor::HexArgb), background->name())
                             .arg(ratio, 0, 'f', 2)
                             .arg(needed)
                             .arg(area.x())
                             .arg(area.y()));
    }

    // The fill of the control a text labels when that fill is drawn through a layer (a raised
    // button's shadow), which a window without a graphics card may leave out of its picture.
    static std::optional<QColor> drawnUnder(QQuickItem* text)
    {
        for (QQuickItem* item = text->parentItem(); item; item = item->parentItem()) {
            auto* background = item->property("background").value<QQuickItem*>();
            if (!background)
                continue;
            auto* layer = background->property("layer").value<QObject*>();
            const QColor fill = background->property("color").value<QColor>();
            if (layer && layer->property("enabled").toBool() && fill.isValid() && fill.alpha() == 255)
                return fill;
            return std::nullopt;
        }
        return std::nullopt;
    }

    // The colour that covers most of `area` besides the glyphs' own, or none when no colour covers
    // a sixth of it (a picture). Colours are counted in steps of 8, so that a gradient's neighbouring
    // shades count as one.
    std::optional<QColor> commonColour(const QRect& area, const QColor& glyphs) const
    {
        struct Tally {
            int count = 0;
            QRgb sample = 0;
        };
        QHash<QRgb, Tally> counts;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(m_picture.constScanLine(y));
            for (int x = area.left(); x <= area.right(); ++x) {
                Tally& tally = counts[line[x] & 0xF8F8F8u];
                if (tally.count++ == 0)
                    tally.sample = line[x] | 0xFF000000u;
            }
        }
        std::vector<Tally> ranked;
        for (const Tally& tally : counts)
            ranked.push_back(tally);
        std::sort(ranked.begin(), ranked.end(), [](const Tally& a, const Tally& b) { return a.count > b.count; });
        const int total = area.width() * area.height();
        const auto covers = [total](const Tally& tally, int parts) { return tally.count * parts >= total; };
        if (ranked.empty() || !covers(ranked.front(), 6))
            return std::nullopt;
        // A filled icon can cover more of its box than what is under it; a text the colour of its
        // background is still caught, as then nothing else covers enough.
        const auto isGlyph = [&](const Tally& tally) { return Contrast::ratio(glyphs, QColor(tally.sample)) < 1.2; };
        if (isGlyph(ranked.front()) && ranked.size() > 1 && covers(ranked[1], 6))
            return QColor(ranked[1].sample);
        return QColor(ranked.front().sample);
    }

    QQuickWindow& m_window;
    QImage m_picture;
};

} // namespace TestSupport

/*
 * Draws a loading bar whose moving segment depends on t alone. A new t schedules a repaint, and
 * paint() then hands the item's size and t to the static paintFrame(), which needs no item.
 */
#include "features/splash/sweep_bar_painter.h"

#include "core/theme/app_theme.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

constexpr qreal segmentShare = 0.4;
const QColor sage(0x93, 0xC4, 0xB1);

} // namespace

SweepBarPainter::SweepBarPainter(QQuickItem* parent)
    : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
}

QRectF SweepBarPainter::segmentFor(qreal t, qreal width, qreal height)
{
    const qreal segmentWidth = segmentShare * width;
    // At width 100 the segment is 40 wide: t = 0 puts its left edge at −40, t = 0.5 at 30 and t =
    // 1 at 100.
    const qreal left = t * (width + segmentWidth) - segmentWidth;
    return QRectF(left, 0, segmentWidth, height);
}

void SweepBarPainter::paintFrame(QPainter& painter, const QSizeF& size, qreal t)
{
    const QRectF bar(QPointF(0, 0), size);
    QPainterPath rounded;
    rounded.addRoundedRect(bar, size.height() / 2, size.height() / 2);
    painter.setRenderHint(QPainter::Antialiasing);
    // Both fills below are plain rectangles; the clip rounds them and cuts off the part of the
    // segment beyond the bar.
    painter.setClipPath(rounded);

    QColor track = AppTheme::darkGreen();
    track.setAlphaF(0.12);
    painter.fillRect(bar, track);

    const QRectF segment = segmentFor(t, size.width(), size.height());
    QLinearGradient sweep(segment.topLeft(), segment.topRight());
    sweep.setColorAt(0, AppTheme::gold());
    sweep.setColorAt(1, sage);
    painter.fillRect(segment, sweep);
}

void SweepBarPainter::setT(qreal t)
{
    if (t == m_t)
        return;
    m_t = t;
    emit tChanged();
    update();
}

void SweepBarPainter::paint(QPainter* painter)
{
    paintFrame(*painter, size(), m_t);
}

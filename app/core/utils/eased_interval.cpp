/*
 * Maps a timeline's progress to an eased value in one static function; the object around it only
 * stores the four inputs. The value is computed at each read and kept nowhere, so every setter has
 * to announce it along with its own property. Setting an input to what it already holds emits
 * nothing.
 */
#include "core/utils/eased_interval.h"

#include "core/utils/assign_if_changed.h"

#include <QPointF>
#include <algorithm>

namespace {

QEasingCurve easingFor(EasedInterval::Curve curve)
{
    switch (curve) {
    case EasedInterval::Curve::ElasticOut: {
        // Overshoots a little and settles: the brand mark's and the badges' pop.
        QEasingCurve elastic(QEasingCurve::OutElastic);
        elastic.setAmplitude(1.0);
        elastic.setPeriod(0.4);
        return elastic;
    }
    case EasedInterval::Curve::EaseOutCubic:
        return QEasingCurve(QEasingCurve::OutCubic);
    case EasedInterval::Curve::EaseOut:
        break;
    }
    // The common "ease out": fast start, gentle stop.
    QEasingCurve easeOut(QEasingCurve::BezierSpline);
    easeOut.addCubicBezierSegment(QPointF(0.0, 0.0), QPointF(0.58, 1.0), QPointF(1.0, 1.0));
    return easeOut;
}

} // namespace

EasedInterval::EasedInterval(QObject* parent)
    : QObject(parent)
{
}

qreal EasedInterval::valueAt(qreal begin, qreal end, Curve curve, qreal progress)
{
    if (progress <= begin)
        return 0.0;
    // An empty or reversed interval becomes a step and never reaches the division below: with
    // begin and end both 0.5, progress 0.5 gives 0 and 0.6 gives 1.
    if (progress >= end || end <= begin)
        return 1.0;
    // The share of the interval already covered: from 0.2 to 0.6, progress 0.3 gives 0.25.
    const qreal local = std::clamp((progress - begin) / (end - begin), 0.0, 1.0);
    // Built once, on the first call that gets here. The enum value is the index, so the entries
    // must stay in the order of `Curve`.
    static const QEasingCurve curves[]
        = { easingFor(Curve::ElasticOut), easingFor(Curve::EaseOut), easingFor(Curve::EaseOutCubic) };
    return curves[int(curve)].valueForProgress(local);
}

void EasedInterval::setBegin(qreal begin)
{
    if (!assignIfChanged(m_begin, begin))
        return;
    emit beginChanged();
    emit valueChanged();
}

void EasedInterval::setEnd(qreal end)
{
    if (!assignIfChanged(m_end, end))
        return;
    emit endChanged();
    emit valueChanged();
}

void EasedInterval::setCurve(Curve curve)
{
    if (!assignIfChanged(m_curve, curve))
        return;
    emit curveChanged();
    emit valueChanged();
}

void EasedInterval::setProgress(qreal progress)
{
    if (!assignIfChanged(m_progress, progress))
        return;
    emit progressChanged();
    emit valueChanged();
}

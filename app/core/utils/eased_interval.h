#pragma once

#include <QEasingCurve>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// One eased view of an animation timeline: 0 before its interval of the timeline, the easing
// inside it and 1 after it. Pages bind `progress` to their timeline and read `value`.
class EasedInterval : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal begin READ begin WRITE setBegin NOTIFY beginChanged)
    Q_PROPERTY(qreal end READ end WRITE setEnd NOTIFY endChanged)
    Q_PROPERTY(Curve curve READ curve WRITE setCurve NOTIFY curveChanged)
    Q_PROPERTY(qreal progress READ progress WRITE setProgress NOTIFY progressChanged)
    // Follows each of the four above.
    Q_PROPERTY(qreal value READ value NOTIFY valueChanged)

public:
    enum class Curve { ElasticOut, EaseOut, EaseOutCubic };
    Q_ENUM(Curve)

    explicit EasedInterval(QObject* parent = nullptr);

    static qreal valueAt(qreal begin, qreal end, Curve curve, qreal progress);

    qreal begin() const { return m_begin; }
    void setBegin(qreal begin);
    qreal end() const { return m_end; }
    void setEnd(qreal end);
    Curve curve() const { return m_curve; }
    void setCurve(Curve curve);
    qreal progress() const { return m_progress; }
    void setProgress(qreal progress);
    qreal value() const { return valueAt(m_begin, m_end, m_curve, m_progress); }

signals:
    void beginChanged();
    void endChanged();
    void curveChanged();
    void progressChanged();
    void valueChanged();

private:
    qreal m_begin = 0;
    qreal m_end = 1;
    Curve m_curve = Curve::EaseOut;
    qreal m_progress = 0;
};

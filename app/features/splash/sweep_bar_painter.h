#pragma once

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// The loading bar: a faint dark green track and a gold-to-sage segment that slides through it
// from just outside the left end to just outside the right end as `t` goes from 0 to 1.
class SweepBarPainter : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(qreal t READ t WRITE setT NOTIFY tChanged)

public:
    explicit SweepBarPainter(QQuickItem* parent = nullptr);

    // The segment is 0.4 of the bar wide; its left edge runs from −0.4 W to W at constant speed.
    static QRectF segmentFor(qreal t, qreal width, qreal height);
    // Draws one frame into `painter` over a bar of `size`, rounded ends included.
    static void paintFrame(QPainter& painter, const QSizeF& size, qreal t);

    qreal t() const { return m_t; }
    void setT(qreal t);

    void paint(QPainter* painter) override;

signals:
    void tChanged();

private:
    qreal m_t = 0;
};

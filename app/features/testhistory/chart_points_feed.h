#pragma once

#include <QList>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// Puts `values` into a Qt Charts line series as the points (index, value) in one replacement, so
// a long history redraws the chart once rather than once per appended point.
class ChartPointsFeed : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // A LineSeries (or another XY series) of a ChartView.
    Q_PROPERTY(QObject* series READ series WRITE setSeries NOTIFY seriesChanged)
    Q_PROPERTY(QList<qreal> values READ values WRITE setValues NOTIFY valuesChanged)

public:
    using QObject::QObject;

    QObject* series() const { return m_series; }
    void setSeries(QObject* series);
    QList<qreal> values() const { return m_values; }
    void setValues(const QList<qreal>& values);

signals:
    void seriesChanged();
    void valuesChanged();

private:
    void feed();

    QPointer<QObject> m_series;
    QList<qreal> m_values;
};

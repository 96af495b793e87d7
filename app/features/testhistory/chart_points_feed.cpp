/*
 * Pushes the whole value list into the series whenever either property really changes, so the two
 * may be set in any order.
 */
#include "features/testhistory/chart_points_feed.h"

#include <QPointF>
#include <QtCharts/QXYSeries>

void ChartPointsFeed::setSeries(QObject* series)
{
    if (m_series == series)
        return;
    m_series = series;
    emit seriesChanged();
    feed();
}

void ChartPointsFeed::setValues(const QList<qreal>& values)
{
    if (m_values == values)
        return;
    m_values = values;
    emit valuesChanged();
    feed();
}

void ChartPointsFeed::feed()
{
    // Null for an unset series, a destroyed one or another type; the values then wait.
    auto* xy = qobject_cast<QXYSeries*>(m_series.data());
    if (!xy)
        return;
    QList<QPointF> points;
    points.reserve(m_values.size());
    for (qsizetype i = 0; i < m_values.size(); ++i)
        points.append(QPointF(qreal(i), m_values[i]));
    xy->replace(points);
}

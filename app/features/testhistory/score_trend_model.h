#pragma once

#include "data/models/test_result.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

class UserProgressProvider;

// The percentage score of every stored attempt in time order, and their average, following the
// progress holder.
class ScoreTrendModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the test history's model")
    // Oldest first, each 0..100; the chart's x is the index.
    Q_PROPERTY(QList<qreal> points READ points NOTIFY pointsChanged)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString averageText READ averageText NOTIFY averageTextChanged)
    Q_PROPERTY(bool showsChart READ showsChart NOTIFY showsChartChanged)
    // Shown in place of the chart.
    Q_PROPERTY(QString hint READ hint CONSTANT)

public:
    explicit ScoreTrendModel(UserProgressProvider& progress, QObject* parent = nullptr);

    QList<qreal> points() const { return m_points; }
    double average() const { return m_average; }
    QString title() const;
    QString averageText() const;
    bool showsChart() const { return m_points.size() >= 2; }
    QString hint() const;
    // "72%": the point's value as its tooltip says it.
    Q_INVOKABLE QString pointText(int index) const;

    // score ÷ totalMarks as a percentage within 0..100; 0 when the test had no marks.
    static qreal percentOf(const TestResult& result);

signals:
    void pointsChanged();
    void averageTextChanged();
    void showsChartChanged();

private:
    void follow();

    UserProgressProvider& m_progress;
    QList<qreal> m_points;
    double m_average = 0.0;
};

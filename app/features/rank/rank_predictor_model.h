/*
 * Holds the inputs, the result and the run state of a rank estimate for QML. Marks and category
 * come in through their setters, and runPredict() starts the estimate. The figures are read from
 * one optional, so they appear and vanish together, while m_generation ties a result to the inputs
 * it was asked for.
 */
#pragma once

#include "core/utils/rank_estimator.h"
#include "features/rank/reservation_categories.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>
#include <optional>

// Expected marks and category in, estimated rank and percentile out. Nothing is stored.
class RankPredictorModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double marks READ marks WRITE setMarks NOTIFY marksChanged)
    Q_PROPERTY(QString marksText READ marksText NOTIFY marksChanged)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY categoryChanged)
    Q_PROPERTY(QStringList categories READ categories CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    // The estimate's figures change together.
    Q_PROPERTY(bool hasEstimate READ hasEstimate NOTIFY estimateChanged)
    Q_PROPERTY(int estimatedRank READ estimatedRank NOTIFY estimateChanged)
    Q_PROPERTY(QString rankText READ rankText NOTIFY estimateChanged)
    Q_PROPERTY(QString rankHeading READ rankHeading NOTIFY estimateChanged)
    Q_PROPERTY(QString percentileLine READ percentileLine NOTIFY estimateChanged)

public:
    explicit RankPredictorModel(QObject* parent = nullptr);
    // The repository is kept by reference and has to outlive the model.
    explicit RankPredictorModel(JeeRepository& repository, QObject* parent = nullptr);

    double marks() const { return m_marks; }
    // Any change of marks or category removes the shown estimate.
    void setMarks(double marks);
    // Dropping the decimals loses nothing, since the stored marks are multiples of five: 150.0
    // reads "150".
    QString marksText() const { return QString::number(m_marks, 'f', 0); }
    QString category() const { return m_category; }
    void setCategory(const QString& category);
    QStringList categories() const { return reservationCategories(); }
    bool busy() const { return m_busy; }
    QString errorText() const { return m_errorText; }
    bool hasEstimate() const { return m_estimate.has_value(); }
    // 0 stands for no estimate; hasEstimate() tells whether there is one.
    int estimatedRank() const { return m_estimate ? int(m_estimate->rank) : 0; }
    QString rankText() const;
    QString rankHeading() const;
    QString percentileLine() const;

    // Estimates for the marks and category; a failure shows as errorText until the next try.
    Q_INVOKABLE void runPredict();
    // The awaitable form of runPredict(). A call made while another run is busy ends at once and
    // changes nothing.
    QCoro::Task<void> predict();

signals:
    void marksChanged();
    void categoryChanged();
    void busyChanged();
    void estimateChanged();
    void errorTextChanged();

private:
    void setEstimate(std::optional<RankEstimate> estimate);
    void setErrorText(const QString& text);

    JeeRepository& m_repository;
    double m_marks = 150.0;
    // Has to match the first entry of reservationCategories(), which rankHeading() compares with
    // to choose the All India wording.
    QString m_category = QStringLiteral("General");
    std::optional<RankEstimate> m_estimate;
    bool m_busy = false;
    QString m_errorText;
    // Compared for equality only; its size has no meaning.
    quint64 m_generation = 0;
};

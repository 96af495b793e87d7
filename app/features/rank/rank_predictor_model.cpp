#include "rank_predictor_model.h"

#include "core/di/service_locator.h"
#include "core/utils/detached_task.h"

#include <QPointer>
#include <algorithm>
#include <cmath>

RankPredictorModel::RankPredictorModel(QObject* parent)
    : RankPredictorModel(ServiceLocator::jeeRepository(), parent)
{
}

RankPredictorModel::RankPredictorModel(JeeRepository& repository, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
{
}

void RankPredictorModel::setMarks(double marks)
{
    // Steps of five between 0 and 300.
    const double stepped = std::clamp(std::round(marks / 5.0) * 5.0, 0.0, 300.0);
    if (stepped == m_marks && !m_estimate)
        return;
    m_marks = stepped;
    m_estimate.reset();
    ++m_generation;
    emit changed();
}

void RankPredictorModel::setCategory(const QString& category)
{
    m_category = category;
    m_estimate.reset();
    ++m_generation;
    emit changed();
}

QString RankPredictorModel::rankText() const
{
    return m_estimate ? QStringLiteral("#%1").arg(m_estimate->rank) : QString();
}

QString RankPredictorModel::percentileLine() const
{
    if (!m_estimate)
        return {};
    return QStringLiteral("Percentile: %1 · %2 category").arg(QString::number(m_estimate->percentile, 'f', 2), m_category);
}

void RankPredictorModel::predict()
{
    runDetached(runPrediction(), "Predicting the rank");
}

QCoro::Task<void> RankPredictorModel::runPrediction()
{
    if (m_busy)
        co_return;
    QPointer<RankPredictorModel> self(this);
    m_busy = true;
    emit changed();
    const quint64 generation = m_generation;
    RankEstimator estimator(m_repository);
    std::optional<RankEstimate> estimate;
    try {
        QCoro::Task<RankEstimate> estimating = estimator.estimate(m_marks, m_category);
        RankEstimate got = co_await std::move(estimating);
        estimate = got;
    } catch (const std::exception&) {
    }
    if (!self)
        co_return;
    self->m_busy = false;
    // An estimate for marks or a category that changed meanwhile is not shown.
    if (estimate && generation == self->m_generation)
        self->m_estimate = estimate;
    emit self->changed();
    if (!estimate)
        emit self->failed(QStringLiteral("Could not estimate the rank. Please try again."));
}

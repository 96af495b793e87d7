/*
 * Estimates a rank from marks and a category by running a RankEstimator over the repository. Both
 * setters raise m_generation and clear the estimate on show; predict() notes the number before it
 * waits and keeps a result only if the number is still the same. The display texts are built on
 * each read from m_estimate, so nothing derived has to be kept in step.
 */
#include "features/rank/rank_predictor_model.h"

#include "core/di/service_locator.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "core/utils/indian_digits.h"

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
    // Marks of 152 become 150 (30.4 rounds to 30), 153 become 155. The same step with no estimate
    // on show leaves the generation alone, so a run already under way for these marks still
    // counts.
    if (stepped == m_marks && !m_estimate)
        return;
    ++m_generation;
    if (assignIfChanged(m_marks, stepped))
        emit marksChanged();
    setEstimate(std::nullopt);
}

void RankPredictorModel::setCategory(const QString& category)
{
    ++m_generation;
    if (assignIfChanged(m_category, category))
        emit categoryChanged();
    setEstimate(std::nullopt);
}

void RankPredictorModel::setEstimate(std::optional<RankEstimate> estimate)
{
    // Going from none to none is no change. A new estimate is announced without comparing it to
    // the old one.
    if (!m_estimate && !estimate)
        return;
    m_estimate = estimate;
    emit estimateChanged();
}

void RankPredictorModel::setErrorText(const QString& text)
{
    if (assignIfChanged(m_errorText, text))
        emit errorTextChanged();
}

QString RankPredictorModel::rankText() const
{
    return m_estimate ? QStringLiteral("#%1").arg(withIndianGrouping(m_estimate->rank)) : QString();
}

QString RankPredictorModel::rankHeading() const
{
    // A reserved category's estimate is a rank within that category, not across India.
    if (m_category == reservationCategories().constFirst())
        return tr("Estimated All India Rank");
    return tr("Estimated %1 category rank").arg(m_category);
}

QString RankPredictorModel::percentileLine() const
{
    if (!m_estimate)
        return {};
    return tr("Percentile: %1 · %2 category").arg(QString::number(m_estimate->percentile, 'f', 2), m_category);
}

void RankPredictorModel::runPredict()
{
    runDetached(predict(), "Predicting the rank");
}

QCoro::Task<void> RankPredictorModel::predict()
{
    if (m_busy)
        co_return;
    BusyGuard busy(this, &RankPredictorModel::m_busy, &RankPredictorModel::busyChanged);
    setErrorText({});
    // Taken before the wait, as a setter may run during it and make this number stale.
    const quint64 generation = m_generation;
    RankEstimator estimator(m_repository);
    QCoro::Task<Outcome<RankEstimate>> estimating = attempt(estimator.estimate(m_marks, m_category));
    const Outcome<RankEstimate> outcome = co_await std::move(estimating);
    // The model can be destroyed during the wait, so no member may be touched before this check.
    if (!busy.ownerAlive())
        co_return;
    busy.release();
    // An estimate for marks or a category that changed meanwhile is not shown.
    if (outcome.succeeded() && generation == m_generation)
        setEstimate(outcome.value);
    if (!outcome.succeeded())
        setErrorText(tr("Could not estimate the rank: %1").arg(outcome.failure));
}

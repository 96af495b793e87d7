/*
 * Searches the cutoffs for the typed rank and chosen category and publishes the outcome through
 * m_matches and m_searched. predict() waits for the repository, then for a filter run on a pool
 * thread, and shows the result back on the model. m_busy admits one search at a time, and
 * m_generation, raised by setCategory(), lets a search notice that its category was chosen anew
 * meanwhile.
 */
#include "features/rank/college_predictor_model.h"

#include "app_settings.h"
#include "core/di/service_locator.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "data/repositories/jee_repository.h"
#include "features/rank/college_prediction.h"

#include <QCoroFuture>
#include <QtConcurrent/QtConcurrentRun>

CollegePredictorModel::CollegePredictorModel(QObject* parent)
    : CollegePredictorModel(ServiceLocator::jeeRepository(), parent)
{
}

CollegePredictorModel::CollegePredictorModel(JeeRepository& repository, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
{
}

void CollegePredictorModel::setRankText(const QString& text)
{
    if (assignIfChanged(m_rankText, text))
        emit rankTextChanged();
}

void CollegePredictorModel::setCategory(const QString& category)
{
    // Raised even when the same category is chosen again, so that a running search drops its
    // result just as the shown one is hidden below.
    ++m_generation;
    if (assignIfChanged(m_category, category))
        emit categoryChanged();
    hideMatches();
}

void CollegePredictorModel::prefillRank(qint64 rank)
{
    // Zero or less means no rank was handed over, and leaves the text as it is.
    if (rank > 0)
        setRankText(QString::number(rank));
}

QString CollegePredictorModel::countLine() const
{
    // Empty without a search, so that "0 possible options" appears only for a search that found
    // nothing.
    return m_searched ? tr("%1 possible options").arg(m_matches.rowCount()) : QString();
}

QString CollegePredictorModel::noticeText()
{
    return tr("Illustrative reference ranges only — not official JoSAA counselling data. Always cross-check "
              "with %1.")
        .arg(QString::fromUtf8(AppSettings::counsellingSite));
}

void CollegePredictorModel::setErrorText(const QString& text)
{
    if (assignIfChanged(m_errorText, text))
        emit errorTextChanged();
}

void CollegePredictorModel::showMatches(std::vector<CollegeCutoff> matches)
{
    // The list is replaced before the signal because matchCount and countLine are notified by
    // searchedChanged and read it. The signal goes out even if m_searched was already true, since
    // the count may differ.
    m_matches.setMatches(std::move(matches));
    m_searched = true;
    emit searchedChanged();
}

void CollegePredictorModel::hideMatches()
{
    if (!m_searched)
        return;
    m_searched = false;
    m_matches.setMatches({});
    emit searchedChanged();
}

void CollegePredictorModel::runPredict()
{
    runDetached(predict(), "Predicting colleges");
}

QCoro::Task<void> CollegePredictorModel::predict()
{
    const std::optional<qint64> rank = parseRank(m_rankText);
    // Tested before anything is changed, so a call during a running search leaves that search and
    // the error text alone.
    if (!rank || m_busy)
        co_return;
    BusyGuard busy(this, &CollegePredictorModel::m_busy, &CollegePredictorModel::busyChanged);
    setErrorText({});
    // Both are copied before the first wait. If a search starts at generation 3 and setCategory()
    // makes it 4, the comparison at the end fails and the matches are dropped.
    const quint64 generation = m_generation;
    const QString category = m_category;

    QCoro::Task<Outcome<SharedList<CollegeCutoff>>> reading = attempt(m_repository.getCollegeCutoffs());
    const Outcome<SharedList<CollegeCutoff>> cutoffs = co_await std::move(reading);
    // The model may have been destroyed during the wait, so no member is touched before this
    // check; the same holds after the second wait.
    if (!busy.ownerAlive())
        co_return;
    if (!cutoffs.succeeded()) {
        setErrorText(cutoffs.failure);
        co_return;
    }
    // Tens of thousands of rows are filtered and sorted off the interface thread.
    QFuture<std::vector<CollegeCutoff>> filtering = QtConcurrent::run(
        [all = *cutoffs.value, rank = *rank, category] { return predictColleges(*all, rank, category); });
    // The worker has its own copies of rank and category and reads no member, so it does not
    // depend on the model still existing.
    std::vector<CollegeCutoff> matches = co_await filtering;
    if (!busy.ownerAlive())
        co_return;
    // An outcome for a category chosen away from meanwhile is not shown.
    if (generation == m_generation)
        showMatches(std::move(matches));
}

/*
 * Holds one account's disabled section keys beside the service's labelled sections and joins the
 * two into the rows QML shows. Setting the account comes first: it copies the disabled keys and
 * empties the labels, which load then fetches. Edits touch the local keys alone until save sends
 * them whole. Two counters let load and save recognise, after their wait, an answer that has been
 * overtaken.
 */
#include "features/admin/feature_toggles_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"

#include <QVariantMap>

FeatureTogglesModel::FeatureTogglesModel(QObject* parent)
    : FeatureTogglesModel(*AuthProvider::instance(), parent)
{
}

FeatureTogglesModel::FeatureTogglesModel(AuthProvider& auth, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
{
}

void FeatureTogglesModel::setAccount(const AdminAccount& account)
{
    // Answers for the previous account must not close or change this one.
    ++m_generation;
    if (assignIfChanged(m_loading, false))
        emit loadingChanged();
    if (assignIfChanged(m_saving, false))
        emit savingChanged();
    setLoadError({});
    setError({});
    // Labels go before the keys: with none left, setDisabled below announces no rows for the old
    // sections.
    setLabels({});
    if (assignIfChanged(m_account, account))
        emit accountChanged();
    // Repeated keys are dropped and the first keeps its place: a, b, a becomes a, b.
    QStringList disabled;
    for (const QString& key : account.user().disabledFeatures) {
        if (!disabled.contains(key))
            disabled << key;
    }
    setDisabled(disabled);
}

QVariantList FeatureTogglesModel::features() const
{
    QVariantList list;
    for (const auto& [key, label] : m_labels) {
        list << QVariantMap { { QStringLiteral("key"), key }, { QStringLiteral("label"), label },
            { QStringLiteral("enabled"), !m_disabled.contains(key) } };
    }
    return list;
}

void FeatureTogglesModel::setFeatureEnabled(const QString& key, bool enabled)
{
    // The last test skips a switch already in the wanted position, so a key is not added twice.
    // With a, b disabled, turning a on leaves b; turning it off again gives b, a.
    if (m_saving || key.isEmpty() || enabled == !m_disabled.contains(key))
        return;
    QStringList disabled = m_disabled;
    if (enabled)
        disabled.removeAll(key);
    else
        disabled << key;
    setDisabled(disabled);
}

void FeatureTogglesModel::setLoadError(const QString& error)
{
    // loadFailed is derived from the text, so its old value must be read before the assignment.
    // One error replacing another changes the text alone.
    const bool failedBefore = loadFailed();
    if (!assignIfChanged(m_loadError, error))
        return;
    emit loadErrorChanged();
    if (loadFailed() != failedBefore)
        emit loadFailedChanged();
}

void FeatureTogglesModel::setLabels(std::vector<std::pair<QString, QString>> labels)
{
    if (assignIfChanged(m_labels, labels))
        emit featuresChanged();
}

void FeatureTogglesModel::setDisabled(const QStringList& disabled)
{
    if (!assignIfChanged(m_disabled, disabled))
        return;
    emit disabledChanged();
    // Each row's enabled value comes from these keys, so the rows change too, unless there are no
    // labels and hence no rows.
    if (!m_labels.empty())
        emit featuresChanged();
}

void FeatureTogglesModel::setError(const QString& error)
{
    if (assignIfChanged(m_error, error))
        emit errorChanged();
}

void FeatureTogglesModel::runLoad()
{
    runDetached(load(), "Loading the feature list");
}

void FeatureTogglesModel::runSave()
{
    runDetached(save(), "Saving feature toggles");
}

QCoro::Task<void> FeatureTogglesModel::load()
{
    const quint64 generation = m_generation;
    // If a second load starts during the wait, the first one's 1 no longer matches 2 and its
    // answer is dropped.
    const quint64 request = ++m_loadGeneration;
    BusyGuard busy(this, &FeatureTogglesModel::m_loading, &FeatureTogglesModel::loadingChanged);
    setLoadError({});

    QCoro::Task<Outcome<FeatureLabels>> trying = attempt(m_auth.toggleableFeatures(), &AdminTexts::errorLine);
    Outcome<FeatureLabels> outcome = co_await std::move(trying);
    if (!busy.ownerAlive())
        co_return;
    if (generation != m_generation || request != m_loadGeneration) {
        busy.keepRaised(); // a newer load, or the new account, owns the flag
        co_return;
    }
    // A failure leaves the labels already held in place.
    setLoadError(outcome.failure);
    if (outcome.succeeded())
        setLabels(std::move(*outcome.value));
}

QCoro::Task<void> FeatureTogglesModel::save()
{
    if (m_saving || !m_account.valid())
        co_return;
    const quint64 generation = m_generation;
    BusyGuard busy(this, &FeatureTogglesModel::m_saving, &FeatureTogglesModel::savingChanged);
    setError({});

    // Keys the service no longer offers stay as the account had them.
    QCoro::Task<Outcome<void>> trying
        = attempt(m_auth.updateUserFeatures(m_disabled, m_account.email()), &AdminTexts::errorLine);
    const Outcome<void> outcome = co_await std::move(trying);
    if (!busy.ownerAlive())
        co_return;
    if (generation != m_generation) {
        busy.keepRaised(); // the flag belongs to the sheet's new account now
        co_return;
    }
    setError(outcome.failure);
    // Lowered before the signal, so a handler of the close finds saving already false.
    busy.release();
    if (outcome.succeeded())
        emit closeRequested(true);
}

#include "feature_toggles_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/detached_task.h"

#include <QPointer>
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
    m_account = account;
    m_disabled.clear();
    for (const QString& key : account.user().disabledFeatures) {
        if (!m_disabled.contains(key))
            m_disabled << key;
    }
    m_labels.clear();
    m_loading = false;
    m_loadError.clear();
    m_saving = false;
    m_error.clear();
    ++m_generation;
    emit changed();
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
    if (m_saving || key.isEmpty())
        return;
    if (enabled) {
        if (m_disabled.removeAll(key) == 0)
            return;
    } else {
        if (m_disabled.contains(key))
            return;
        m_disabled << key;
    }
    emit changed();
}

void FeatureTogglesModel::load()
{
    runDetached(runLoad(), "Loading the feature list");
}

void FeatureTogglesModel::save()
{
    runDetached(runSave(), "Saving feature toggles");
}

QCoro::Task<void> FeatureTogglesModel::runLoad()
{
    QPointer<FeatureTogglesModel> self(this);
    const quint64 generation = m_generation;
    const quint64 request = ++m_loadGeneration;
    m_loading = true;
    m_loadError.clear();
    emit changed();

    FeatureLabels labels;
    QString error;
    try {
        QCoro::Task<FeatureLabels> listing = m_auth.toggleableFeatures();
        labels = co_await std::move(listing);
    } catch (const std::exception& failure) {
        error = AdminTexts::errorLine(failure);
    }
    if (!self || generation != self->m_generation || request != self->m_loadGeneration)
        co_return;
    self->m_loading = false;
    self->m_loadError = error;
    if (error.isEmpty())
        self->m_labels = std::move(labels);
    emit self->changed();
}

QCoro::Task<void> FeatureTogglesModel::runSave()
{
    if (m_saving || !m_account.valid())
        co_return;
    QPointer<FeatureTogglesModel> self(this);
    const quint64 generation = m_generation;
    m_saving = true;
    m_error.clear();
    emit changed();

    QString error;
    try {
        // Keys the service no longer offers stay as the account had them.
        QCoro::Task<void> updating = m_auth.updateUserFeatures(m_disabled, m_account.email());
        co_await std::move(updating);
    } catch (const std::exception& failure) {
        error = AdminTexts::errorLine(failure);
    }
    if (!self || generation != self->m_generation)
        co_return;
    self->m_saving = false;
    self->m_error = error;
    emit self->changed();
    if (error.isEmpty())
        emit self->closeRequested(true);
}

/*
 * Combines a feature key with the provider's list of disabled features into a single closed flag.
 * Nothing is cached: isClosed() asks the provider on each read, and closedChanged() tells bindings
 * to read again.
 */
#include "core/components/feature_gate_model.h"

#include "app_settings.h"
#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"

FeatureGateModel::FeatureGateModel(QObject* parent)
    : FeatureGateModel(*AuthProvider::instance(), parent)
{
}

FeatureGateModel::FeatureGateModel(AuthProvider& provider, QObject* parent)
    : QObject(parent)
    , m_provider(&provider)
{
    // Emitted for a change to any feature, so closed may read the same as before.
    connect(&provider, &AuthProvider::disabledFeaturesChanged, this, &FeatureGateModel::closedChanged);
}

void FeatureGateModel::setFeatureKey(const QString& key)
{
    if (!assignIfChanged(m_featureKey, key))
        return;
    emit featureKeyChanged();
    // Another key can have another answer, so closed is announced along with the key.
    emit closedChanged();
}

void FeatureGateModel::setFeatureTitle(const QString& title)
{
    if (!assignIfChanged(m_featureTitle, title))
        return;
    emit featureTitleChanged();
    emit unavailableLineChanged();
}

bool FeatureGateModel::isClosed() const
{
    // Without a provider the feature reads as open.
    return m_provider && m_provider->isFeatureDisabled(m_featureKey);
}

QString FeatureGateModel::unavailableLine() const
{
    return tr("%1 is currently unavailable").arg(m_featureTitle);
}

QString FeatureGateModel::disabledMessage()
{
    return tr("This section has been disabled for your account. Contact %1 if you think this is a mistake.")
        .arg(QString::fromUtf8(AppSettings::supportEmail));
}

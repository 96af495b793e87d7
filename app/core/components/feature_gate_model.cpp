#include "core/components/feature_gate_model.h"

#include "app_settings.h"
#include "core/providers/auth_provider.h"

FeatureGateModel::FeatureGateModel(QObject* parent)
    : FeatureGateModel(*AuthProvider::instance(), parent)
{
}

FeatureGateModel::FeatureGateModel(AuthProvider& provider, QObject* parent)
    : QObject(parent)
    , m_provider(&provider)
{
    connect(&provider, &AuthProvider::changed, this, &FeatureGateModel::changed);
}

void FeatureGateModel::setFeatureKey(const QString& key)
{
    if (key == m_featureKey)
        return;
    m_featureKey = key;
    emit changed();
}

void FeatureGateModel::setFeatureTitle(const QString& title)
{
    if (title == m_featureTitle)
        return;
    m_featureTitle = title;
    emit changed();
}

bool FeatureGateModel::isClosed() const
{
    return m_provider && m_provider->isFeatureDisabled(m_featureKey);
}

QString FeatureGateModel::unavailableLine() const
{
    return QStringLiteral("%1 is currently unavailable").arg(m_featureTitle);
}

QString FeatureGateModel::disabledMessage()
{
    return QStringLiteral("This section has been disabled for your account. Contact %1 if you think this is a mistake.")
        .arg(QString::fromUtf8(AppSettings::supportEmail));
}

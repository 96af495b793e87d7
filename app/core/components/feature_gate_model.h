/*
 * Exposes to QML whether one feature, named by its key, is closed, together with the texts to show
 * in its place. The key decides the flag, while the title only feeds the wording, so either can be
 * set first. The flag also changes when the provider reports a change.
 */
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

class AuthProvider;

// Whether the signed-in user may see a feature, following every change of the session.
class FeatureGateModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString featureKey READ featureKey WRITE setFeatureKey NOTIFY featureKeyChanged)
    Q_PROPERTY(QString featureTitle READ featureTitle WRITE setFeatureTitle NOTIFY featureTitleChanged)
    Q_PROPERTY(bool closed READ isClosed NOTIFY closedChanged)
    Q_PROPERTY(QString unavailableLine READ unavailableLine NOTIFY unavailableLineChanged)
    Q_PROPERTY(QString disabledMessage READ disabledMessage CONSTANT)

public:
    // Observes AuthProvider::instance().
    explicit FeatureGateModel(QObject* parent = nullptr);
    // Observes the given provider without owning it; the other constructor delegates here.
    explicit FeatureGateModel(AuthProvider& provider, QObject* parent = nullptr);

    QString featureKey() const { return m_featureKey; }
    void setFeatureKey(const QString& key);
    QString featureTitle() const { return m_featureTitle; }
    void setFeatureTitle(const QString& title);

    bool isClosed() const;
    QString unavailableLine() const;
    static QString disabledMessage();

signals:
    void featureKeyChanged();
    void featureTitleChanged();
    void closedChanged();
    // Follows the title only, not the closed flag.
    void unavailableLineChanged();

private:
    // Becomes null when the provider is destroyed, which isClosed() checks before using it.
    QPointer<AuthProvider> m_provider;
    QString m_featureKey;
    QString m_featureTitle;
};

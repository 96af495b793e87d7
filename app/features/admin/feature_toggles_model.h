#pragma once

#include "features/admin/admin_account.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class AuthProvider;

// The app sections switched off for one student: the service's list of sections and the
// account's disabled keys, edited in place and saved whole.
class FeatureTogglesModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(AdminAccount account READ account WRITE setAccount NOTIFY accountChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool loadFailed READ loadFailed NOTIFY loadFailedChanged)
    Q_PROPERTY(QString loadError READ loadError NOTIFY loadErrorChanged)
    // One map per section offered, in the service's order: `key`, `label`, `enabled`.
    Q_PROPERTY(QVariantList features READ features NOTIFY featuresChanged)
    Q_PROPERTY(QStringList disabled READ disabled NOTIFY disabledChanged)
    Q_PROPERTY(bool saving READ saving NOTIFY savingChanged)
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)

public:
    explicit FeatureTogglesModel(QObject* parent = nullptr);
    explicit FeatureTogglesModel(AuthProvider& auth, QObject* parent = nullptr);

    AdminAccount account() const { return m_account; }
    // Starts afresh from the account's disabled keys; the section list must be loaded again.
    void setAccount(const AdminAccount& account);
    bool loading() const { return m_loading; }
    bool loadFailed() const { return !m_loadError.isEmpty(); }
    QString loadError() const { return m_loadError; }
    QVariantList features() const;
    QStringList disabled() const { return m_disabled; }
    bool saving() const { return m_saving; }
    QString error() const { return m_error; }

    // Off puts the key at the end of the disabled keys, on takes it out. Ignored while saving.
    Q_INVOKABLE void setFeatureEnabled(const QString& key, bool enabled);
    Q_INVOKABLE void runLoad();
    Q_INVOKABLE void runSave();
    QCoro::Task<void> load();
    // Works whether or not the section list has arrived.
    QCoro::Task<void> save();

signals:
    void accountChanged();
    void loadingChanged();
    void loadFailedChanged();
    void loadErrorChanged();
    void featuresChanged();
    void disabledChanged();
    void savingChanged();
    void errorChanged();
    void closeRequested(bool result);

private:
    void setLoadError(const QString& error);
    void setLabels(std::vector<std::pair<QString, QString>> labels);
    void setDisabled(const QStringList& disabled);
    void setError(const QString& error);

    AuthProvider& m_auth;
    AdminAccount m_account;
    bool m_loading = false;
    QString m_loadError;
    std::vector<std::pair<QString, QString>> m_labels;
    QStringList m_disabled;
    bool m_saving = false;
    QString m_error;
    quint64 m_generation = 0;
    quint64 m_loadGeneration = 0;
};

#pragma once

#include "core/services/update_checker.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <optional>

// One update check for the update dialog: started once, it announces updateFound() when a newer
// build is offered and this object still exists.
class UpdateOffer : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool available READ isAvailable NOTIFY availableChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    Q_PROPERTY(QString windowsUrl READ windowsUrl NOTIFY windowsUrlChanged)
    Q_PROPERTY(QString platformLabel READ platformLabel NOTIFY platformLabelChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)

public:
    explicit UpdateOffer(QObject* parent = nullptr);

    // Tests use a checker of their own; the default is UpdateChecker::standard().
    void setChecker(UpdateChecker* checker) { m_checker = checker; }

    bool isAvailable() const { return m_update.has_value(); }
    QString version() const { return m_update ? m_update->version : QString(); }
    QString windowsUrl() const { return m_update ? m_update->windowsUrl : QString(); }
    QString platformLabel() const { return m_update ? m_update->platformLabel : QString(); }
    QString message() const;

    // Starts the check the first time only.
    Q_INVOKABLE void runCheck();

signals:
    void availableChanged();
    void versionChanged();
    void windowsUrlChanged();
    void platformLabelChanged();
    void messageChanged();
    void updateFound();

private:
    QCoro::Task<void> check();

    UpdateChecker* m_checker = nullptr;
    bool m_started = false;
    std::optional<AvailableUpdate> m_update;
};

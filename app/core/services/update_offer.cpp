/*
 * Runs one detached update check for the dialog and, when it finds something, stores the update
 * and signals the change to bound properties.
 */
#include "core/services/update_offer.h"

#include "core/utils/detached_task.h"

#include <QPointer>

UpdateOffer::UpdateOffer(QObject* parent)
    : QObject(parent)
{
}

QString UpdateOffer::message() const
{
    if (!m_update)
        return {};
    return tr("A newer %1 version (%2) is ready. Update now to get the latest papers, fixes, and features.")
        .arg(m_update->platformLabel, m_update->version);
}

void UpdateOffer::runCheck()
{
    if (m_started)
        return;
    m_started = true;
    runDetached(check(), "Checking for an update");
}

QCoro::Task<void> UpdateOffer::check()
{
    QPointer<UpdateOffer> self(this);
    UpdateChecker& checker = m_checker ? *m_checker : UpdateChecker::standard();
    std::optional<AvailableUpdate> update = co_await checker.check();
    // The object may have been destroyed during the await, so self is tested before any member is
    // touched.
    if (!self || !update)
        co_return;
    // Stored before the signals go out, so that their handlers read the new values.
    m_update = std::move(update);
    // Found once at most, so every property changes here and only here.
    emit availableChanged();
    emit versionChanged();
    emit windowsUrlChanged();
    emit platformLabelChanged();
    emit messageChanged();
    emit updateFound();
}

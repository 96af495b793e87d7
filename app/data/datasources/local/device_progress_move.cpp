/*
 * Moves the progress keys between two stores in an order that survives an interruption: claim,
 * copy, flush, delete. The claim under claimKey reaches the disk before the account is touched and
 * is removed last. A rerun finds its own claim and goes through the same steps again.
 */
#include "data/datasources/local/device_progress_move.h"

#include "data/datasources/local/local_user_progress_repository.h"
#include "data/log_categories.h"

namespace {

const QString claimKey = QStringLiteral("progress_moving_to");

} // namespace

QCoro::Task<void> moveDeviceProgress(
    std::shared_ptr<PreferencesStore> device, std::shared_ptr<PreferencesStore> account, QString accountKey)
{
    std::optional<QString> claimedBy;
    try {
        co_await device->open();
        claimedBy = device->getString(claimKey);
    } catch (const PreferencesError& error) {
        // Nothing readable to move; an unreadable file is never written, so nothing is lost.
        qCWarning(lcStore, "The device's progress is not moved: %s", error.what());
        co_return;
    }
    if (claimedBy && *claimedBy != accountKey)
        co_return; // an interrupted move into another account; that account finishes it

    QStringList present;
    for (const QString& key : LocalUserProgressRepository::progressKeys()) {
        if (device->value(key))
            present.append(key);
    }
    // A claim without any keys has nothing left to finish, so it is simply cleared.
    if (present.isEmpty()) {
        if (claimedBy)
            device->remove(claimKey);
        co_return;
    }
    if (!claimedBy) {
        device->setString(claimKey, accountKey);
        co_await device->flush();
    }

    co_await account->open();
    for (const QString& key : present) {
        // Read again rather than remembered, since the value may have changed or gone while the
        // coroutine waited.
        const std::optional<QVariant> value = device->value(key);
        if (value && !account->value(key))
            account->setValue(key, *value);
    }
    // If this or open() throws, the removals below are skipped and the claim stays for the next
    // attempt.
    co_await account->flush();

    // No flush is awaited for these removals: should a crash lose them, the next move into this
    // account repeats them.
    for (const QString& key : present)
        device->remove(key);
    device->remove(claimKey);
    qCInfo(lcStore, "Moved the device's progress into the account %s", qPrintable(accountKey));
}

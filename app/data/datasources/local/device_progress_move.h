#pragma once

#include "data/datasources/local/preferences_store.h"

#include <QCoroTask>
#include <memory>

// Progress that was kept in the device's preferences file, before each account had a store of
// its own, moves into the first account that signs in afterwards. It is written to the account
// and on disk before the device file lets it go, so a crash in between leaves it in both files,
// never in neither; the device file names that account until the move is complete, so that
// only that account finishes it. A value the account already holds is kept. Throws when the
// account's store cannot be read or saved, leaving the device file's progress where it was.
QCoro::Task<void> moveDeviceProgress(
    std::shared_ptr<PreferencesStore> device, std::shared_ptr<PreferencesStore> account, QString accountKey);

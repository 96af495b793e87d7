#pragma once

#include "core/di/service_locator.h"
#include "data/datasources/local/account_progress_repository.h"

#include <QString>

namespace TestSupport {

// The progress store of the account signed in with `email`, the file the next start reads.
inline QString progressFileOf(const QString& email)
{
    return ServiceLocator::paths().accountFolder(email) + QLatin1Char('/')
        + QLatin1String(AccountProgressRepository::storeFileName);
}

} // namespace TestSupport

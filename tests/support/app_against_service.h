#pragma once

#include "app_settings.h"
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/providers/auth_provider.h"
#include "core/services/update_checker.h"
#include "core/utils/clock.h"
#include "data/datasources/local/preferences_store.h"
#include "data/services/auth_api_client.h"
#include "memory_secret_store.h"
#include "test_support.h"

#include <QCoreApplication>

namespace TestSupport {

// The app's process-wide pieces over the fixture assets copied into `root`, a preferences file
// there, and the account service on the loopback `port`, which the shell's update check asks too.
inline void prepareAppAgainstService(const QString& root, quint16 port)
{
    const QString origin = QStringLiteral("http://127.0.0.1:%1").arg(port);
    UpdateChecker::setStandard(
        std::make_unique<UpdateChecker>(origin, Clock::system(), QString::fromUtf8(AppSettings::productVersion)));
    copyFixtureAssets(root);
    const QString preferences = root + QStringLiteral("/prefs.json");
    AppStartup::initialisePlatform();
    ServiceLocator::init({ root, preferences });
    AuthProvider::setInstance(new AuthProvider(std::make_unique<AuthApiClient>(origin),
        PreferencesStore::forFile(preferences), std::make_shared<MemorySecretStore>(), qApp));
}

} // namespace TestSupport

#include "app_entry.h"
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/selftest/self_test.h"

extern "C" Q_DECL_EXPORT bool kalvoranAppMain(QQuickView* view, const std::vector<std::string>& arguments)
{
    // The self-test starts the platform itself, once it watches for warnings.
    if (SelfTest::isRequested(arguments))
        return SelfTest::start(*view, arguments);
    AppStartup::initialisePlatform();
    ServiceLocator::init(AppPaths::standard());
    return AppStartup::showRoot(*view);
}

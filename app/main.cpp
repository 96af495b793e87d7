#include "app_entry.h"
#include "core/app_startup.h"
#include "core/di/service_locator.h"

extern "C" Q_DECL_EXPORT bool kalvoranAppMain(QQuickView* view, const std::vector<std::string>& arguments)
{
    Q_UNUSED(arguments)
    AppStartup::initialisePlatform();
    ServiceLocator::init(AppPaths::standard());
    return AppStartup::showRoot(*view);
}

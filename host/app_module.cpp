/*
 * Loads the app library on request and keeps the address of its entry point for callers.
 */
#include "app_module.h"

AppModule::AppModule(const QString& dataFolder)
    : m_library(dataFolder + QStringLiteral("/app.so"))
{
}

bool AppModule::load()
{
    if (!m_library.load())
        return false;
    m_entryPoint = reinterpret_cast<AppEntryPoint>(m_library.resolve(appEntryPointName));
    return m_entryPoint != nullptr;
}

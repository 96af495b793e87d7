#include "core/di/app_paths.h"

#include <QCoreApplication>
#include <QStandardPaths>

AppPaths AppPaths::standard()
{
    // AppDataLocation is {user data}/{organisation}/{application}: com.kalvoran/kalvoran_jee_2027.
    return {
        QCoreApplication::applicationDirPath() + QStringLiteral("/data"),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/shared_preferences.json"),
    };
}

/*
 * Sets Qt's process-wide application properties.
 */
#include "application_identity.h"

#include "app_settings.h"

#include <QGuiApplication>
#include <QIcon>

void setApplicationIdentity()
{
    // By default QSettings and QStandardPaths build their locations from these two names, so
    // changing either one moves where stored data is looked for.
    QGuiApplication::setOrganizationName(QStringLiteral("com.kalvoran"));
    QGuiApplication::setApplicationName(QStringLiteral("kalvoran_jee_2027"));
    QGuiApplication::setApplicationVersion(QLatin1String(AppSettings::productVersion));
#ifndef Q_OS_WIN
    // Windows takes the icon from the program's resources.
    QGuiApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/kalvoran_jee_2027.png")));
    QGuiApplication::setDesktopFileName(QStringLiteral("com.kalvoran.kalvoran_jee_2027"));
#endif
}

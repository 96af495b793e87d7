/*
 * Derives the app's folders from the executable's place and the user's data location. standard()
 * needs the application object and its names to be set first, since Qt builds both paths from
 * them.
 */
#include "core/di/app_paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QStandardPaths>

AppPaths AppPaths::standard()
{
    // AppDataLocation is {user data}/{organisation}/{application}: com.kalvoran/kalvoran_jee_2027.
    return {
        QCoreApplication::applicationDirPath() + QStringLiteral("/data"),
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/shared_preferences.json"),
    };
}

QString AppPaths::accountsFolder() const
{
    // absolutePath() drops the file name, leaving the folder that holds it.
    return QFileInfo(preferencesFile).absolutePath() + QStringLiteral("/accounts");
}

QString AppPaths::accountFolder(const QString& email) const
{
    return accountsFolder() + QLatin1Char('/') + accountKey(email);
}

QString AppPaths::accountKey(const QString& email)
{
    // Trimming and lower-casing come before hashing, as any differing byte gives another folder.
    // The 32 hex digits kept are the first 16 bytes of the digest.
    const QByteArray digest = QCryptographicHash::hash(email.trimmed().toLower().toUtf8(), QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(32));
}

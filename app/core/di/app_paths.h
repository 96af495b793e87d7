#pragma once

#include <QString>

// Where the app finds its shipped assets and keeps its preferences files.
struct AppPaths {
    QString assetRoot;       // holds assets/data/*.json and assets/images/
    QString preferencesFile; // shared_preferences.json: the device's own settings and the session

    // The `data` folder beside the executable, and the per-user application data folder.
    static AppPaths standard();

    // Beside the preferences file: one folder per account that signed in on this device.
    QString accountsFolder() const;
    // The folder of the account signed in with `email`; always directly inside accountsFolder().
    QString accountFolder(const QString& email) const;
    // The folder name of an account: the same for an e-mail written with other case or spaces,
    // and made only of hex digits, so that no text from the service can shape a path.
    static QString accountKey(const QString& email);
};

#pragma once

#include <QString>

// Where the app finds its shipped assets and keeps its preferences file.
struct AppPaths {
    QString assetRoot;       // holds assets/data/*.json and assets/images/
    QString preferencesFile; // shared_preferences.json

    // The `data` folder beside the executable, and the per-user application data folder.
    static AppPaths standard();
};

#pragma once

#include "app_entry.h"

#include <QLibrary>
#include <QString>

// The app module `app.so` in the `data` folder beside the executable.
class AppModule {
public:
    explicit AppModule(const QString& dataFolder);

    // Loads the module and resolves its entry point; on failure errorString() says why.
    bool load();
    AppEntryPoint entryPoint() const { return m_entryPoint; }
    QString errorString() const { return m_library.errorString(); }

private:
    QLibrary m_library;
    AppEntryPoint m_entryPoint = nullptr;
};

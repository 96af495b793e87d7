#pragma once

#include <QString>
#include <QTemporaryDir>

// A program folder in a temporary directory: a copy of the host program, and in its `data`
// folder the bare window module as `app.so`, so that the same host starts the bare window.
class BareWindowInstall {
public:
    // Throws std::runtime_error when the folder cannot be made.
    BareWindowInstall(const QString& hostProgram, const QString& bareWindowModule);

    QString program() const { return m_program; }

private:
    QTemporaryDir m_folder;
    QString m_program;
};

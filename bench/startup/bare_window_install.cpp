/*
 * Lays out the folder step by step in the constructor and throws if a step it checks fails, so the
 * caller never gets a half-made install.
 */
#include "startup/bare_window_install.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <stdexcept>

BareWindowInstall::BareWindowInstall(const QString& hostProgram, const QString& bareWindowModule)
{
    if (!m_folder.isValid())
        throw std::runtime_error("no temporary folder: " + m_folder.errorString().toStdString());
    // The host finds its module beside its own file, so the program is copied, not linked.
    m_program = m_folder.filePath(QFileInfo(hostProgram).fileName());
    const QString module = m_folder.filePath(QStringLiteral("data/app.so"));
    // The data folder must exist before the link goes into it. The target is absolute because a
    // relative one would be resolved from the link's folder.
    if (!QFile::copy(hostProgram, m_program) || !QDir(m_folder.path()).mkpath(QStringLiteral("data"))
        || !QFile::link(QFileInfo(bareWindowModule).absoluteFilePath(), module))
        throw std::runtime_error("cannot lay out the bare window beside a copy of " + hostProgram.toStdString());
    QFile::setPermissions(m_program, QFile::permissions(hostProgram));
}

#include "downloads.h"

#include "api_error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kalvoran {

bool isPlainFileName(const std::string& name)
{
    if (name.empty() || name.size() > 255 || name.front() == '.')
        return false;
    for (const unsigned char c : name) {
        if (c < 0x20 || c == 0x7f || c == '/' || c == '\\' || c == ':')
            return false;
    }
    return true;
}

std::optional<QString> Downloads::officialPaper(const std::string& fileName) const
{
    if (!isPlainFileName(fileName))
        return std::nullopt;
    const QString folder = QDir(m_downloadsDir).filePath(QStringLiteral("official-papers"));
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return std::nullopt;
    const QFileInfo file(QDir(folder).filePath(QString::fromStdString(fileName)));
    // The resolved file must sit directly in the folder: a link pointing elsewhere is not served.
    const QString resolved = file.canonicalFilePath();
    if (resolved.isEmpty() || !QFileInfo(resolved).isFile() || QFileInfo(resolved).absolutePath() != root)
        return std::nullopt;
    return resolved;
}

nlohmann::ordered_json Downloads::version() const
{
    QFile file(m_versionFile);
    if (!file.exists())
        throw ApiError(404, "No version information is published.");
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        throw ApiError(503, "Version information is unavailable right now.");
    const QByteArray content = file.readAll();
    auto document = nlohmann::ordered_json::parse(content.begin(), content.end(), nullptr, false);
    if (!document.is_object())
        throw ApiError(503, "Version information is unavailable right now.");
    return document;
}

} // namespace kalvoran

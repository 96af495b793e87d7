#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace kalvoran {

// True for a plain file name: one path segment, no "." or "..", nothing hidden, no slash,
// backslash, colon or control character.
bool isPlainFileName(const std::string& name);

// The files the download routes may serve.
class Downloads {
public:
    Downloads(QString downloadsDir, QString versionFile)
        : m_downloadsDir(std::move(downloadsDir))
        , m_versionFile(std::move(versionFile))
    {
    }

    // The path of an official paper inside {downloads}/official-papers, or nothing when the
    // name is not plain, the file is missing, or it resolves outside that folder.
    std::optional<QString> officialPaper(const std::string& fileName) const;

    // The version file as a JSON object; a 404 ApiError when there is none, 503 when it
    // cannot be read as one.
    nlohmann::ordered_json version() const;

private:
    QString m_downloadsDir;
    QString m_versionFile;
};

} // namespace kalvoran

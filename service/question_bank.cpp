/*
 * Serves each subject's question list from a cache under one mutex, and parses the file again only
 * when its size or modification time differs from the cached ones.
 */
#include "question_bank.h"

#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <set>

namespace kalvoran {

namespace {

    std::vector<QuestionRef> readQuestions(const QByteArray& content, bool* ok)
    {
        std::vector<QuestionRef> questions;
        // With exceptions off, broken JSON gives a discarded value, which is not an array and so
        // also ends with *ok false.
        const auto document = nlohmann::json::parse(content.begin(), content.end(), nullptr, false);
        *ok = document.is_array();
        if (!*ok)
            return questions;
        std::set<std::string> seen;
        for (const auto& element : document) {
            if (!element.is_object())
                continue;
            const auto id = element.find("id");
            const auto chapter = element.find("chapterId");
            if (id == element.end() || chapter == element.end() || !id->is_string() || !chapter->is_string())
                continue;
            // The first entry of an id wins: a1 in chapter c1 followed by a1 in c2 leaves only the
            // one in c1.
            if (seen.insert(id->get<std::string>()).second)
                questions.push_back({ id->get<std::string>(), chapter->get<std::string>() });
        }
        return questions;
    }

} // namespace

std::vector<QuestionRef> QuestionBank::questionsOf(const std::string& subjectId)
{
    const QString path
        = m_assetsDir + QStringLiteral("/questions_") + QString::fromStdString(subjectId) + QStringLiteral(".json");
    const QFileInfo info(path);
    const std::lock_guard lock(m_mutex);
    CachedFile& cached = m_cache[subjectId];
    if (!info.isFile()) {
        // Cleared so that a file put back with its old size and time is read again.
        cached = {};
        return {};
    }
    if (cached.size == info.size() && cached.modified == info.lastModified())
        return cached.questions;

    QFile file(path);
    bool ok = false;
    std::vector<QuestionRef> questions;
    if (file.open(QIODevice::ReadOnly))
        questions = readQuestions(file.readAll(), &ok);
    if (!ok && m_log)
        m_log("question file " + path.toStdString() + " is not a JSON array; its subject has no questions");
    // A failed read is cached as an empty list too, so it is logged once per change of the file,
    // not on each call.
    cached = { info.lastModified(), info.size(), std::move(questions) };
    return cached.questions;
}

} // namespace kalvoran

#pragma once

#include "request_log.h"

#include <QDateTime>
#include <QString>

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kalvoran {

struct QuestionRef {
    std::string id;
    std::string chapterId;
};

// The ids and chapters of the shipped questions, read from questions_{subject}.json in the
// assets folder. A file is read again when it changes; a missing or unreadable file counts
// as a subject without questions.
class QuestionBank {
public:
    QuestionBank(QString assetsDir, LogSink log)
        : m_assetsDir(std::move(assetsDir))
        , m_log(std::move(log))
    {
    }

    std::vector<QuestionRef> questionsOf(const std::string& subjectId);

private:
    struct CachedFile {
        QDateTime modified;
        qint64 size = -1;
        std::vector<QuestionRef> questions;
    };

    QString m_assetsDir;
    LogSink m_log;
    std::mutex m_mutex;
    std::map<std::string, CachedFile> m_cache;
};

} // namespace kalvoran

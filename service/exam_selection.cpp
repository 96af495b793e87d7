#include "exam_selection.h"

#include "api_error.h"

#include <QLocale>
#include <QRegularExpression>

#include <sodium.h>

#include <cstring>
#include <map>

namespace kalvoran {

namespace {

    const std::pair<const char*, const char*> subjects[] = {
        { "physics", "Physics" },
        { "chemistry", "Chemistry" },
        { "maths", "Mathematics" },
    };

    // splitmix64: a tiny generator whose output is fixed by its definition, unlike the
    // standard library's distributions.
    struct SeededSequence {
        std::uint64_t state;
        std::uint64_t next()
        {
            std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
            return z ^ (z >> 31);
        }
        size_t below(size_t n) { return static_cast<size_t>(next() % n); }
    };

    template <typename T>
    void shuffle(std::vector<T>& items, SeededSequence& sequence)
    {
        for (size_t i = items.size(); i > 1; --i)
            std::swap(items[i - 1], items[sequence.below(i)]);
    }

    QString englishDate(const QDate& date, const char* pattern)
    {
        return QLocale::c().toString(date, QString::fromLatin1(pattern));
    }

    int weeksInIsoYear(int year)
    {
        return QDate(year, 12, 28).weekNumber();
    }

} // namespace

std::optional<QDate> parseDateKey(const std::string& text)
{
    static thread_local const QRegularExpression shape(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
    const QString key = QString::fromStdString(text);
    if (!shape.match(key).hasMatch())
        return std::nullopt;
    const QDate date = QDate::fromString(key, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid())
        return std::nullopt;
    return date;
}

std::optional<IsoWeek> parseWeekKey(const std::string& text)
{
    static thread_local const QRegularExpression shape(QStringLiteral("^(\\d{4})-W(\\d{2})$"));
    const auto match = shape.match(QString::fromStdString(text));
    if (!match.hasMatch())
        return std::nullopt;
    const int year = match.captured(1).toInt();
    const int week = match.captured(2).toInt();
    if (year < 1 || week < 1 || week > weeksInIsoYear(year))
        return std::nullopt;
    const QDate january4(year, 1, 4); // always in week 1
    const QDate monday = january4.addDays(1 - january4.dayOfWeek() + 7 * (week - 1));
    return IsoWeek { year, week, monday };
}

std::uint64_t seedOf(const std::string& text)
{
    unsigned char digest[8];
    crypto_generichash(
        digest, sizeof digest, reinterpret_cast<const unsigned char*>(text.data()), text.size(), nullptr, 0);
    std::uint64_t seed = 0;
    for (const unsigned char byte : digest)
        seed = (seed << 8) | byte;
    return seed;
}

std::vector<std::string> pickAcrossChapters(const std::vector<QuestionRef>& questions, int count, std::uint64_t seed)
{
    std::vector<std::string> chapterOrder;
    std::map<std::string, std::vector<std::string>> byChapter;
    for (const QuestionRef& question : questions) {
        auto& ids = byChapter[question.chapterId];
        if (ids.empty())
            chapterOrder.push_back(question.chapterId);
        ids.push_back(question.id);
    }

    SeededSequence sequence { seed };
    shuffle(chapterOrder, sequence);
    std::vector<std::vector<std::string>> chapters;
    for (const std::string& chapter : chapterOrder) {
        chapters.push_back(byChapter[chapter]);
        shuffle(chapters.back(), sequence);
    }

    std::vector<std::string> picked;
    for (size_t round = 0; static_cast<int>(picked.size()) < count; ++round) {
        bool tookAny = false;
        for (const auto& ids : chapters) {
            if (round < ids.size() && static_cast<int>(picked.size()) < count) {
                picked.push_back(ids[round]);
                tookAny = true;
            }
        }
        if (!tookAny)
            break;
    }
    return picked;
}

nlohmann::ordered_json ExamPlanner::sections(const std::string& seedPrefix, int perSubject)
{
    auto list = nlohmann::ordered_json::array();
    for (const auto& [subjectId, subjectName] : subjects) {
        const auto ids
            = pickAcrossChapters(m_bank.questionsOf(subjectId), perSubject, seedOf(seedPrefix + '|' + subjectId));
        if (ids.empty())
            continue;
        nlohmann::ordered_json section;
        section["subjectId"] = subjectId;
        section["subjectName"] = subjectName;
        section["questionIds"] = ids;
        list.push_back(std::move(section));
    }
    if (list.empty())
        throw ApiError(503, "No questions are available for this exam right now.");
    return list;
}

nlohmann::ordered_json ExamPlanner::daily(const QDate& date)
{
    const std::string key = date.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
    const std::string label = englishDate(date, "d MMM yyyy").toStdString();
    nlohmann::ordered_json exam;
    exam["id"] = "auto-daily-" + key;
    exam["title"] = "Daily Auto Practice — " + label;
    exam["examType"] = "Daily Auto Practice";
    exam["scheduleLabel"] = label;
    exam["durationMinutes"] = 30;
    exam["sections"] = sections("daily|" + key, dailyPerSubject);
    return exam;
}

nlohmann::ordered_json ExamPlanner::weekly(const IsoWeek& week)
{
    char key[16];
    std::snprintf(key, sizeof key, "%04d-W%02d", week.year, week.week);
    const QDate sunday = week.monday.addDays(6);
    const std::string label
        = (englishDate(week.monday, "d MMM") + QStringLiteral(" – ") + englishDate(sunday, "d MMM yyyy")).toStdString();
    nlohmann::ordered_json exam;
    exam["id"] = std::string("auto-weekly-") + key;
    exam["title"] = "Weekly Auto Test — Week " + std::to_string(week.week);
    exam["examType"] = "JEE Main · Weekly Auto";
    exam["scheduleLabel"] = label;
    exam["durationMinutes"] = 60;
    exam["sections"] = sections(std::string("weekly|") + key, weeklyPerSubject);
    return exam;
}

} // namespace kalvoran

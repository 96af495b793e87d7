#include "large_bank.h"

#include <QDir>
#include <QFile>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {

void write(const QString& root, const char* name, const Json& array)
{
    QFile file(root + QStringLiteral("/assets/data/") + QLatin1String(name));
    file.open(QIODevice::WriteOnly);
    const std::string text = array.dump(2);
    file.write(text.data(), qint64(text.size()));
}

const char* subjects[] = { "physics", "chemistry", "maths" };

} // namespace

QStringList writeLargeBank(const QString& root, int questionCount)
{
    QDir().mkpath(root + QStringLiteral("/assets/data"));
    Json subjectList = Json::array(), chapters = Json::array(), notes = Json::array(), formulas = Json::array();
    for (int s = 0; s < 3; ++s) {
        subjectList.push_back(
            { { "id", subjects[s] }, { "name", subjects[s] }, { "description", "A subject of the bank" } });
        for (int c = 0; c < 27; ++c) {
            const std::string id = std::string(subjects[s]) + "-ch" + std::to_string(c);
            chapters.push_back({ { "id", id }, { "subjectId", subjects[s] }, { "name", "Chapter " + id },
                { "questionCount", questionCount / 81 }, { "difficulty", "Moderate" } });
            notes.push_back({ { "id", "note-" + id }, { "subjectId", subjects[s] }, { "chapterId", id },
                { "title", "Notes" }, { "keyPoints", { "First point", "Second point", "Third point" } },
                { "content", std::string(1500, 'n') }, { "availableOffline", true } });
            for (int f = 0; f < 4; ++f)
                formulas.push_back({ { "id", id + "-f" + std::to_string(f) }, { "subjectId", subjects[s] },
                    { "chapterName", "Chapter " + id }, { "title", "Formula" }, { "expression", "E = mc² + ∫ f(x) dx" },
                    { "description", "When to use it" } });
        }
    }
    QStringList ids;
    Json perSubject[3] = { Json::array(), Json::array(), Json::array() };
    for (int i = 0; i < questionCount; ++i) {
        const int s = i % 3;
        const std::string id = "q" + std::to_string(i);
        ids.append(QString::fromStdString(id));
        perSubject[s].push_back({ { "id", id }, { "subjectId", subjects[s] },
            { "chapterId", std::string(subjects[s]) + "-ch" + std::to_string(i % 27) },
            { "text",
                "A particle moves along x with v = 4√(1 + x) m/s; question number " + id
                    + ". Find the distance covered in 2 s." },
            { "options", { "12 m", "24 m", "36 m", "48 m" } }, { "correctIndex", i % 4 },
            { "explanation", "Square both sides: v² = 16 + 16x, so the acceleration is 8 m/s²; with u = 4 m/s, s = ut + ½at² = 8 + 16 = 24 m." },
            { "difficulty", "Moderate" }, { "marks", 4 }, { "negativeMarks", 1 } });
    }
    auto sections = [&](int offset, int per) {
        Json list = Json::array();
        for (int s = 0; s < 3; ++s) {
            Json questionIds = Json::array();
            for (int k = 0; k < per; ++k)
                questionIds.push_back("q" + std::to_string(((offset + k) * 3 + s) % questionCount));
            list.push_back(
                { { "subjectId", subjects[s] }, { "subjectName", subjects[s] }, { "questionIds", questionIds } });
        }
        return list;
    };
    Json mocks = Json::array(), weekly = Json::array(), papers = Json::array(), official = Json::array(),
         days = Json::array();
    for (int t = 0; t < 13; ++t)
        mocks.push_back({ { "id", "m" + std::to_string(t) }, { "title", "Mock" }, { "examType", "JEE Main" },
            { "durationMinutes", 180 }, { "sections", sections(t * 25, 25) } });
    for (int t = 0; t < 24; ++t)
        weekly.push_back({ { "id", "w" + std::to_string(t) }, { "title", "Weekly" }, { "examType", "JEE Main pattern" },
            { "durationMinutes", 60 }, { "sections", sections(t * 10, 10) } });
    for (int t = 0; t < 15; ++t) {
        papers.push_back({ { "id", "p" + std::to_string(t) }, { "exam", "JEE Main" }, { "year", 2022 + t % 5 },
            { "shift", "Shift 1" }, { "title", "Practice set" }, { "durationMinutes", 180 },
            { "sections", sections(t * 7, 25) } });
        official.push_back({ { "id", "o" + std::to_string(t) }, { "exam", "JEE Main" }, { "session", "Session 1" },
            { "label", "Answer key" }, { "docType", "Answer Key" }, { "fileName", "doc-" + std::to_string(t) + ".pdf" } });
    }
    for (int d = 1; d <= 40; ++d)
        days.push_back({ { "day", d }, { "title", "Day" }, { "subjectFocus", "Mixed" },
            { "tasks", { "Revise", "Practise", "Review" } } });
    Json news = Json::array(), exams = Json::array(), board = Json::array(), ranks = Json::array(),
         colleges = Json::array();
    for (int n = 0; n < 14; ++n)
        news.push_back({ { "id", "n" + std::to_string(n) }, { "title", "News" }, { "summary", "Summary" },
            { "content", std::string(800, 'c') },
            { "date", "2026-0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10) },
            { "category", "Exam Updates" } });
    for (int e = 0; e < 12; ++e)
        exams.push_back({ { "id", "e" + std::to_string(e) }, { "shortName", "EX" }, { "fullName", "Exam" },
            { "description", "About the exam" }, { "conductingBody", "Body" } });
    for (int r = 1; r <= 15; ++r)
        board.push_back({ { "rank", r }, { "name", "Student" }, { "score", 270.0 - r * 5 } });
    for (const char* category : { "General", "EWS", "OBC-NCL", "SC", "ST" })
        for (int year : { 2024, 2025 })
            for (int m = 0; m <= 300; m += 15)
                ranks.push_back({ { "year", year }, { "category", category }, { "marks", m },
                    { "percentile", 2.0 + m * 0.3266 }, { "approxRank", 1400000 - m * 4600 } });
    for (int c = 0; c < 1900; ++c)
        colleges.push_back({ { "institute", "Institute " + std::to_string(c / 5) },
            { "instituteType", c % 4 == 0 ? "IIT" : "NIT" }, { "branch", "Computer Science and Engineering" },
            { "category", "General" }, { "closingRank", 100 + c * 130 } });

    write(root, "subjects.json", subjectList);
    write(root, "chapters.json", chapters);
    write(root, "questions_physics.json", perSubject[0]);
    write(root, "questions_chemistry.json", perSubject[1]);
    write(root, "questions_maths.json", perSubject[2]);
    write(root, "notes.json", notes);
    write(root, "formulas.json", formulas);
    write(root, "mock_tests.json", mocks);
    write(root, "weekly_tests.json", weekly);
    write(root, "previous_papers.json", papers);
    write(root, "official_papers.json", official);
    write(root, "crash_course.json", days);
    write(root, "news.json", news);
    write(root, "other_exams.json", exams);
    write(root, "leaderboard.json", board);
    write(root, "rank_cutoffs.json", ranks);
    write(root, "college_cutoffs.json", colleges);
    return ids;
}

/*
 * Generates a complete content bank as JSON arrays in memory, then writes them out file by file
 * while adding up their size. Texts are drawn from fixed pools of sentences by one seeded
 * generator, while ids, chapters and answers follow from loop indexes. That arithmetic is what
 * ties the files together: chapters, notes and questions build the same chapter ids, and tests
 * find questions of the right subject by their position in the id list. The questions must
 * therefore be made before the tests that refer to them.
 */
#include "large_bank.h"

#include <QDir>
#include <QFile>
#include <array>
#include <nlohmann/json.hpp>
#include <random>

using Json = nlohmann::ordered_json;

namespace {

// The id goes into the subjectId fields; the prefix starts the ids of chapters and questions.
struct SubjectNames {
    const char* id;
    const char* prefix;
};
constexpr std::array<SubjectNames, 3> subjects { { { "physics", "phy" }, { "chemistry", "chem" }, { "maths", "math" } } };
constexpr int chaptersPerSubject = 27;

// Sentences in the style of the shipped content, symbols included; a text is a random run of them.
const std::vector<std::string> situations {
    "A particle moves along x with v = 4√(1 + x) m/s and starts from rest at x = 0.",
    "A block of mass 2 kg slides down a 30° incline with μ = 0.2 between the surfaces.",
    "The equilibrium constant of N₂ + 3H₂ ⇌ 2NH₃ at 500 K is 6.0 × 10⁻² mol⁻² L².",
    "Let f(x) = x² − 4x + 3 on [0, 5], and let A ∪ B = {1, 2, 3, 4}.",
    "A wire of resistance 12 Ω is bent into a circle; a cell of emf 6 V is joined across a diameter.",
    "For 2SO₂ + O₂ → 2SO₃, ΔH = −198 kJ mol⁻¹ at 298 K and 1 bar.",
    "The sum of the first n terms of an A.P. is 3n² + 5n.",
    "A ray of light enters glass of refractive index √3 at an angle of incidence of 60°.",
    "0.1 mol of CH₃COOH is dissolved in 1 L of water; its Ka is 1.8 × 10⁻⁵.",
    "The line y = mx + 1 touches the parabola y² = 4x at exactly one point.",
    "A disc of radius R rotates with ω = 2π rad/s about its axis.",
};
const std::vector<std::string> questions {
    "Find the speed of the particle after 2 s, in m/s.",
    "What is the value of the constant at this temperature?",
    "Which of the following statements is correct?",
    "Find the number of real solutions of the equation.",
    "What is the pH of the solution at 25 °C?",
    "Find the current drawn from the cell, in amperes.",
    "What is the work done by friction over the first 2 m, in joules?",
};
const std::vector<std::string> reasoning {
    "Square both sides: v² = 16 + 16x, so the acceleration is a constant 8 m/s².",
    "With u = 4 m/s, s = ut + ½at² = 8 + 16 = 24 m, which is the second option.",
    "Along the incline, mg sin θ − μmg cos θ = ma gives a = g(½ − 0.2 × √3/2) ≈ 3.2 m/s².",
    "Kp = Kc(RT)^Δn with Δn = −2, so the two constants differ by a factor of (RT)².",
    "The discriminant b² − 4ac must vanish for tangency: m² − 4m·… gives m = 1.",
    "Each half of the ring is 6 Ω and the halves are in parallel, so the resistance is 3 Ω.",
    "[H⁺] = √(Ka·C) = √(1.8 × 10⁻⁶) ≈ 1.34 × 10⁻³ M, so pH ≈ 2.87.",
    "Writing Δ = θ₂ − θ₁ and using sin θ₁ = √3 sin θ₂ gives θ₂ = 30°.",
    "The n-th term is Sₙ − Sₙ₋₁ = 6n + 2, so the common difference is 6.",
    "A common slip is to forget the sign of −μmg cos θ, which leads to the first option.",
};
// Used for answer options and, three at a time, for formula expressions.
const std::vector<std::string> answers {
    "[ML²T⁻¹]",
    "24 m",
    "2√3 m/s",
    "−4.5 × 10⁻³ J",
    "π/4 rad",
    "x ∈ (−1, 3)",
    "1.8 × 10⁻⁵ mol L⁻¹",
    "sp³d², octahedral",
    "CH₃COO⁻ and H₃O⁺",
    "√2 : 1",
    "120° with the axis",
    "A ∩ B = ∅",
    "3 Ω in series",
    "2.87",
    "6 solutions",
    "none of these",
};
const std::vector<std::string> explanations {
    "Dimensional analysis checks every relation before any number is put into it.",
    "Write the balanced equation first; the mole ratios then follow from its coefficients.",
    "For a function on a closed interval, compare the values at the critical points and the ends.",
    "Kirchhoff's rules: the sum of currents at a junction is zero, and so is the sum of p.d.s round a loop.",
    "In equilibrium problems, set up the ICE table and keep track of the change x in each species.",
    "The sign convention fixes whether the image is real or virtual; draw the ray diagram to check.",
    "Remember that (a + b)² = a² + 2ab + b² and that √(x²) = |x|, not x.",
};
const std::vector<std::string> difficulties { "Easy", "Moderate", "Hard" };

// All random text comes from one generator, so the order of calls is part of the result: a draw
// added in the middle changes the texts drawn after it.
class TextMaker {
public:
    // A run of pieces whose length is about `average` bytes, between 0.6 and 1.4 times of it.
    std::string run(const std::vector<std::string>& pieces, int average)
    {
        // Multiplying before dividing keeps the bounds exact in whole numbers: an average of 240
        // gives a target from 144 to 336.
        const int target = std::uniform_int_distribution<int>(average * 6 / 10, average * 14 / 10)(m_random);
        std::string text = pick(pieces);
        // Length is counted in UTF-8 bytes, so a symbol such as √ counts as three. The text ends
        // with a whole piece and may pass the target by less than one piece and its space.
        while (int(text.size()) < target)
            text += ' ' + pick(pieces);
        return text;
    }
    // The pool must not be empty, because size() - 1 would wrap round to a huge index. The
    // reference points into the pool and is good as long as the pool is.
    const std::string& pick(const std::vector<std::string>& pieces)
    {
        return pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(m_random)];
    }
    // Each item is drawn independently, so a list can hold the same piece twice.
    Json list(const std::vector<std::string>& pieces, int count)
    {
        Json items = Json::array();
        for (int i = 0; i < count; ++i)
            items.push_back(pick(pieces));
        return items;
    }

private:
    // A fixed seed makes repeated runs of one build decode the same texts, so their timings can be
    // compared.
    std::mt19937 m_random { 2027 };
};

// Subject 0 and chapter 0 give "phy-chapter-00", the id under which bench_core asks for notes.
std::string chapterId(int subject, int chapter)
{
    char id[32];
    std::snprintf(id, sizeof id, "%s-chapter-%02d", subjects[std::size_t(subject)].prefix, chapter);
    return id;
}

// The number is the question's index in the whole bank, not in its chapter, which makes the id
// unique. Question 1 is "chem-chapter-00-00001"; numbers beyond five digits simply make it longer.
std::string questionId(int subject, int chapter, int number)
{
    char id[48];
    std::snprintf(id, sizeof id, "%s-%05d", chapterId(subject, chapter).c_str(), number);
    return id;
}

// Holds the target folder and the running total of bytes over the files written through it.
class BankWriter {
public:
    explicit BankWriter(const QString& root)
        : m_folder(root + QStringLiteral("/assets/data/"))
    {
        QDir().mkpath(m_folder);
    }
    void write(const char* name, const Json& array)
    {
        QFile file(m_folder + QLatin1String(name));
        // A file that cannot be opened ends the program, so no benchmark goes on to measure a bank
        // without it.
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write %s", qPrintable(file.fileName()));
        // The two-space indentation is part of the file and so of the byte total.
        const std::string text = array.dump(2);
        file.write(text.data(), qint64(text.size()));
        m_bytes += qint64(text.size());
    }
    qint64 bytes() const { return m_bytes; }

private:
    QString m_folder;
    qint64 m_bytes = 0;
};

} // namespace

// questionCount must be above zero, because the tests take question positions modulo it. It should
// also be a multiple of three, as 30000 is, for those positions to keep their subject when they
// wrap.
LargeBank writeLargeBank(const QString& root, int questionCount)
{
    TextMaker make;
    BankWriter out(root);
    LargeBank bank;

    Json subjectList = Json::array(), chapters = Json::array(), notes = Json::array(), formulas = Json::array();
    for (int s = 0; s < 3; ++s) {
        const char* subject = subjects[std::size_t(s)].id;
        // A braced list of pairs that each start with a string becomes a JSON object, and
        // ordered_json keeps the keys in the order given here.
        subjectList.push_back({ { "id", subject }, { "name", subject }, { "description", make.run(explanations, 60) } });
        for (int c = 0; c < chaptersPerSubject; ++c) {
            const std::string id = chapterId(s, c);
            const std::string name = "Chapter " + std::to_string(c + 1) + " of " + subject;
            // The stated count is rounded down: 30000 questions over 81 chapters give 370, while
            // the first ten chapters of each subject really receive 371.
            chapters.push_back({ { "id", id }, { "subjectId", subject }, { "name", name },
                { "questionCount", questionCount / (3 * chaptersPerSubject) },
                { "difficulty", make.pick(difficulties) } });
            // Chapters 0, 5, 10, 15, 20 and 25 of each subject are marked as not available
            // offline, so both values of the flag occur.
            notes.push_back({ { "id", "note-" + id }, { "subjectId", subject }, { "chapterId", id },
                { "title", name + " in brief" }, { "keyPoints", make.list(reasoning, 9) },
                { "content", make.run(explanations, 1660) }, { "availableOffline", c % 5 != 0 } });
            // Formulas name their chapter by its title rather than its id, so this must be the
            // same string as in the chapter list.
            for (int f = 0; f < 4; ++f)
                formulas.push_back({ { "id", id + "-f" + std::to_string(f) }, { "subjectId", subject },
                    { "chapterName", name }, { "title", "Formula " + std::to_string(f + 1) },
                    { "expression", make.pick(answers) + " = " + make.pick(answers) + " + " + make.pick(answers) },
                    { "description", make.run(questions, 48) } });
        }
    }

    Json perSubject[3] = { Json::array(), Json::array(), Json::array() };
    for (int i = 0; i < questionCount; ++i) {
        // Subjects alternate question by question and chapters advance every three: 0, 1 and 2 are
        // chapter 0 of each subject, 3 is chapter 1 of physics, 81 is chapter 0 again. The
        // sections below count on i % 3 being the subject.
        const int s = i % 3;
        const int c = (i / 3) % chaptersPerSubject;
        const std::string id = questionId(s, c, i);
        // Appended for each i in turn, so the position in this list is the question's number.
        bank.questionIds.append(QString::fromStdString(id));
        // correctIndex cycles through 0 to 3 and so stays within the four options.
        perSubject[s].push_back({ { "id", id }, { "subjectId", subjects[std::size_t(s)].id },
            { "chapterId", chapterId(s, c) }, { "text", make.pick(situations) + ' ' + make.pick(questions) },
            { "options", make.list(answers, 4) }, { "correctIndex", i % 4 }, { "explanation", make.run(reasoning, 240) },
            { "difficulty", make.pick(difficulties) }, { "marks", 4 }, { "negativeMarks", 1 } });
    }

    // Builds one section per subject with `per` questions each, starting at that subject's
    // question number `offset`. Position (offset + k) * 3 + s always leaves remainder s when
    // divided by three: offset 25, k 0 and chemistry give 76, which is "chem-chapter-25-00076".
    // The modulo brings positions past the end of a small bank back to its start.
    auto sections = [&](int offset, int per) {
        Json list = Json::array();
        for (int s = 0; s < 3; ++s) {
            Json questionIds = Json::array();
            for (int k = 0; k < per; ++k)
                questionIds.push_back(bank.questionIds[((offset + k) * 3 + s) % questionCount].toStdString());
            list.push_back({ { "subjectId", subjects[std::size_t(s)].id },
                { "subjectName", subjects[std::size_t(s)].id }, { "questionIds", questionIds } });
        }
        return list;
    };
    Json mocks = Json::array(), weekly = Json::array(), papers = Json::array(), official = Json::array(),
         days = Json::array();
    // Steps of 25 with 25 questions per subject mean that no two mocks share a question until the
    // positions wrap.
    for (int t = 0; t < 13; ++t)
        mocks.push_back(
            { { "id", "mock-" + std::to_string(t) }, { "title", "JEE Main Full Mock " + std::to_string(t + 1) },
                { "examType", "JEE Main" }, { "durationMinutes", 180 }, { "sections", sections(t * 25, 25) } });
    for (int t = 0; t < 24; ++t)
        weekly.push_back({ { "id", "weekly-" + std::to_string(t) }, { "title", "Weekly Test " + std::to_string(t + 1) },
            { "examType", "JEE Main pattern" }, { "durationMinutes", 60 }, { "sections", sections(t * 10, 10) } });
    // Steps of 7 with 25 questions make neighbouring papers share 18 per subject.
    for (int t = 0; t < 15; ++t)
        papers.push_back({ { "id", "paper-" + std::to_string(t) }, { "exam", "JEE Main" }, { "year", 2022 + t % 5 },
            { "shift", "Shift 1" }, { "title", "Practice set " + std::to_string(t + 1) }, { "durationMinutes", 180 },
            { "sections", sections(t * 7, 25) } });
    for (int t = 0; t < 40; ++t)
        official.push_back({ { "id", "official-" + std::to_string(t) }, { "exam", "JEE Main" },
            { "session", "Session " + std::to_string(1 + t % 2) }, { "label", "Answer key, shift " + std::to_string(t) },
            { "docType", "Answer Key" }, { "fileName", "jee-main-2026-doc-" + std::to_string(t) + ".pdf" } });
    for (int d = 1; d <= 40; ++d)
        days.push_back({ { "day", d }, { "title", "Day " + std::to_string(d) }, { "subjectFocus", "Mixed" },
            { "tasks", make.list(explanations, 4) } });

    Json news = Json::array(), exams = Json::array(), board = Json::array(), ranks = Json::array(),
         colleges = Json::array();
    // Month and last digit of the day stay single digits, so the date is well formed: n = 13 gives
    // 2026-05-13.
    for (int n = 0; n < 14; ++n)
        news.push_back({ { "id", "news-" + std::to_string(n) }, { "title", make.run(questions, 50) },
            { "summary", make.run(questions, 110) }, { "content", make.run(explanations, 810) },
            { "date", "2026-0" + std::to_string(1 + n % 9) + "-1" + std::to_string(n % 10) },
            { "category", "Exam Updates" } });
    for (int e = 0; e < 12; ++e)
        exams.push_back({ { "id", "exam-" + std::to_string(e) }, { "shortName", "EX" + std::to_string(e) },
            { "fullName", "Engineering Entrance Examination " + std::to_string(e) },
            { "description", make.run(explanations, 300) }, { "conductingBody", "Testing Agency" } });
    for (int r = 1; r <= 15; ++r)
        board.push_back({ { "rank", r }, { "name", "Student " + std::to_string(r) }, { "score", 270.0 - r * 5 } });
    // Five categories, two years and 21 marks steps make 210 rows. At 300 marks the percentile is
    // 99.98 and the rank 20000, so both stay in range.
    for (const char* category : { "General", "EWS", "OBC-NCL", "SC", "ST" })
        for (int year : { 2024, 2025 })
            for (int m = 0; m <= 300; m += 15)
                ranks.push_back({ { "year", year }, { "category", category }, { "marks", m },
                    { "percentile", 2.0 + m * 0.3266 }, { "approxRank", 1400000 - m * 4600 } });
    // Five rows in a row share an institute, which makes 380 institutes.
    for (int c = 0; c < 1900; ++c)
        colleges.push_back({ { "institute", "Institute " + std::to_string(c / 5) },
            { "instituteType", c % 4 == 0 ? "IIT" : "NIT" }, { "branch", "Computer Science and Engineering" },
            { "category", "General" }, { "closingRank", 100 + c * 130 } });

    out.write("subjects.json", subjectList);
    out.write("chapters.json", chapters);
    out.write("questions_physics.json", perSubject[0]);
    out.write("questions_chemistry.json", perSubject[1]);
    out.write("questions_maths.json", perSubject[2]);
    out.write("notes.json", notes);
    out.write("formulas.json", formulas);
    out.write("mock_tests.json", mocks);
    out.write("weekly_tests.json", weekly);
    out.write("previous_papers.json", papers);
    out.write("official_papers.json", official);
    out.write("crash_course.json", days);
    out.write("news.json", news);
    out.write("other_exams.json", exams);
    out.write("leaderboard.json", board);
    out.write("rank_cutoffs.json", ranks);
    out.write("college_cutoffs.json", colleges);
    // Read after the last write, since the total grows with each file.
    bank.bytes = out.bytes();
    return bank;
}

// The exam routes over real HTTP, over small question files written for each test.

#include "service_harness.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

using json = nlohmann::ordered_json;

namespace {

// physics: three chapters of four; chemistry: chapters of five and two; maths: no file.
const std::map<std::string, std::vector<std::pair<std::string, int>>> fixtureChapters = {
    { "physics", { { "p-kinematics", 4 }, { "p-optics", 4 }, { "p-waves", 4 } } },
    { "chemistry", { { "c-bonding", 5 }, { "c-gases", 2 } } },
};

// Returns false when the file cannot be opened and also when fewer bytes than given were accepted,
// so callers wrap it in QVERIFY. Truncate lets a test put shorter content over a file that init()
// wrote without leaving the old tail behind. The file is closed when `file` goes out of scope,
// before the caller sends its next request.
bool writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(content) == content.size();
}

// Used twice: init() writes the result to disk and checkSection() takes its known ids from it, so
// the files and the expectations cannot drift apart. Ids count from 1 within a chapter, as in
// "p-optics-q1" to "p-optics-q4". A subject missing from fixtureChapters makes at() throw.
json questionFile(const std::string& subject)
{
    json questions = json::array();
    for (const auto& [chapter, count] : fixtureChapters.at(subject)) {
        for (int i = 1; i <= count; ++i) {
            // A braced list whose entries are all pairs led by a string becomes a JSON object; the
            // four plain strings of "options" become an array.
            questions.push_back(
                { { "id", chapter + "-q" + std::to_string(i) }, { "subjectId", subject }, { "chapterId", chapter },
                    { "text", "Question" }, { "options", { "A", "B", "C", "D" } }, { "correctIndex", 0 } });
        }
    }
    return questions;
}

// Undoes the id building in questionFile(): "p-optics-q3" gives "p-optics". An id without "-q"
// comes back whole, because rfind() then returns npos.
std::string chapterOf(const std::string& id)
{
    return id.substr(0, id.rfind("-q"));
}

} // namespace

// Every test works on its own directory of question files, made by init(). Starting the service is
// left to the test, since some tests first have to damage, add or remove files.
class TestServiceExams : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this before each test function, and again before each data row.
    void init();
    void dailyReply();
    void weeklyReply_data();
    void weeklyReply();
    void sameDateSameExam();
    void badQueries_data();
    void badQueries();
    void noQuestionsAtAll();
    void unreadableQuestionFiles();
    void changedQuestionFileIsReadAgain();

private:
    bool startService();
    // Checks one section: known ids of its subject, no repeats, chapters evenly used.
    void checkSection(const json& section, const std::string& subject, const QString& name, size_t size);

    // Declared before m_service, because members are destroyed in reverse order: the service goes
    // first and the directory it reads from afterwards.
    std::unique_ptr<QTemporaryDir> m_assets;
    std::unique_ptr<ServiceHarness> m_service;
};

void TestServiceExams::init()
{
    // The service of the previous test must go before the next line, which deletes the directory
    // that service was given.
    m_service.reset();
    m_assets = std::make_unique<QTemporaryDir>();
    QVERIFY(m_assets->isValid());
    for (const char* subject : { "physics", "chemistry" })
        QVERIFY(writeFile(m_assets->filePath(QStringLiteral("questions_%1.json").arg(subject)),
            QByteArray::fromStdString(questionFile(subject).dump())));
}

// Reports failure through its result rather than with QVERIFY, which would leave this helper alone
// and let the test run on. Callers therefore write QVERIFY(startService()).
bool TestServiceExams::startService()
{
    ServiceHarness::Options options;
    options.assetsDir = m_assets->path();
    m_service = std::make_unique<ServiceHarness>(options);
    if (!m_service->start()) {
        qWarning() << m_service->errorText();
        return false;
    }
    return true;
}

// A failed check returns from this function only; the test is marked as failed, but its caller
// carries on with the next statement.
void TestServiceExams::checkSection(const json& section, const std::string& subject, const QString& name, size_t size)
{
    QCOMPARE(keysOf(section), (QStringList { "subjectId", "subjectName", "questionIds" }));
    COMPARE_JSON(section["subjectId"], subject);
    QCOMPARE(text(section["subjectName"]), name);
    const json& ids = section["questionIds"];
    QVERIFY(ids.is_array());
    QCOMPARE(ids.size(), size);

    std::set<std::string> known;
    for (const auto& question : questionFile(subject))
        known.insert(question["id"].get<std::string>());
    std::set<std::string> seen;
    // A chapter nothing was picked from gets no entry here, so the lookup further down has to
    // allow for a missing key.
    std::map<std::string, int> perChapter;
    for (const auto& id : ids) {
        QVERIFY(id.is_string());
        QVERIFY2(known.count(id.get<std::string>()), id.get<std::string>().c_str());
        // insert() reports false in `second` when the id is already in the set.
        QVERIFY2(seen.insert(id.get<std::string>()).second, "an id is picked twice");
        ++perChapter[chapterOf(id.get<std::string>())];
    }
    // Even spread: no chapter gets two fewer than another unless it has run out.
    int most = 0;
    for (const auto& [chapter, count] : perChapter)
        most = std::max(most, count);
    // Goes through the fixture's chapters rather than those picked, so a chapter left out
    // altogether is caught too. Ten of the physics questions pass as 4, 3, 3, since each count is
    // at least min(4, 4 - 1) = 3; a split of 4, 4, 2 fails. For five of chemistry, 3 and 2 pass,
    // while 4 and 1 fail because min(2, 3) is 2.
    for (const auto& [chapter, available] : fixtureChapters.at(subject)) {
        const int picked = perChapter.count(chapter) ? perChapter[chapter] : 0;
        QVERIFY2(picked >= std::min(available, most - 1), chapter.c_str());
    }
}

void TestServiceExams::dailyReply()
{
    QVERIFY(startService());
    const HttpReply reply = m_service->get("/api/exams/daily?date=2026-03-07");
    QCOMPARE(reply.status, 200);
    const json exam = reply.json();
    QCOMPARE(keysOf(exam), (QStringList { "id", "title", "examType", "scheduleLabel", "durationMinutes", "sections" }));
    QCOMPARE(text(exam["id"]), QStringLiteral("auto-daily-2026-03-07"));
    QCOMPARE(text(exam["title"]), QStringLiteral("Daily Auto Practice — 7 Mar 2026"));
    QCOMPARE(text(exam["examType"]), QStringLiteral("Daily Auto Practice"));
    QCOMPARE(text(exam["scheduleLabel"]), QStringLiteral("7 Mar 2026"));
    // Checked before get<int>(), which would also turn a floating-point 30.0 into 30.
    QVERIFY(exam["durationMinutes"].is_number_integer());
    QCOMPARE(exam["durationMinutes"].get<int>(), 30);
    // Looks at the raw bytes, where the number must stand without a decimal part or a space after
    // the colon.
    QVERIFY(reply.body.contains(R"("durationMinutes":30,)"));

    // The subject without a question file has no section.
    const json& sections = exam["sections"];
    // With five picks each, the even-spread rule leaves one split per subject: 2, 2, 1 in some
    // order over the physics chapters, and 3 and 2 over the chemistry chapters.
    QCOMPARE(sections.size(), size_t(2));
    checkSection(sections[0], "physics", QStringLiteral("Physics"), 5);
    checkSection(sections[1], "chemistry", QStringLiteral("Chemistry"), 5);
}

// A label runs from the Monday to the Sunday of the ISO week and names one year, that of the
// Sunday. The rows concentrate on the turn of the year, where the year in the week number and the
// year of a day can differ.
void TestServiceExams::weeklyReply_data()
{
    QTest::addColumn<QByteArray>("week");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("label");

    QTest::newRow("week 7") << QByteArray("2026-W07") << "Weekly Auto Test — Week 7"
                            << "9 Feb – 15 Feb 2026";
    // 1 January 2026 is a Thursday, so week 1 begins on Monday 29 December 2025, yet the label
    // shows 2026 alone.
    QTest::newRow("week 1 starts in December") << QByteArray("2026-W01") << "Weekly Auto Test — Week 1"
                                               << "29 Dec – 4 Jan 2026";
    QTest::newRow("week 53 of 2026") << QByteArray("2026-W53") << "Weekly Auto Test — Week 53"
                                     << "28 Dec – 3 Jan 2027";
    QTest::newRow("week 53 of 2020") << QByteArray("2020-W53") << "Weekly Auto Test — Week 53"
                                     << "28 Dec – 3 Jan 2021";
    // The last week of 2025: the next Monday, 29 December, already belongs to 2026-W01.
    QTest::newRow("week 52 of 2025") << QByteArray("2025-W52") << "Weekly Auto Test — Week 52"
                                     << "22 Dec – 28 Dec 2025";
}

void TestServiceExams::weeklyReply()
{
    QFETCH(QByteArray, week);
    QFETCH(QString, title);
    QFETCH(QString, label);

    QVERIFY(startService());
    const HttpReply reply = m_service->get("/api/exams/weekly?week=" + week);
    QCOMPARE(reply.status, 200);
    const json exam = reply.json();
    QCOMPARE(keysOf(exam), (QStringList { "id", "title", "examType", "scheduleLabel", "durationMinutes", "sections" }));
    // The id keeps the week as it was asked for, with its padding ("2026-W07"), while the title
    // drops the zero ("Week 7").
    QCOMPARE(text(exam["id"]), QStringLiteral("auto-weekly-") + QString::fromLatin1(week));
    QCOMPARE(text(exam["title"]), title);
    QCOMPARE(text(exam["examType"]), QStringLiteral("JEE Main · Weekly Auto"));
    QCOMPARE(text(exam["scheduleLabel"]), label);
    COMPARE_JSON(exam["durationMinutes"], json(60));
    QCOMPARE(exam["sections"].size(), size_t(2));
    // Ten of twelve questions from three chapters of four can only be spread as 4, 3, 3.
    checkSection(exam["sections"][0], "physics", QStringLiteral("Physics"), 10);
    // Fewer questions than asked for: all of them.
    checkSection(exam["sections"][1], "chemistry", QStringLiteral("Chemistry"), 7);
}

// Compares whole bodies byte for byte, so the order of the picked ids has to repeat as well as the
// choice.
void TestServiceExams::sameDateSameExam()
{
    QVERIFY(startService());
    const QByteArray first = m_service->get("/api/exams/daily?date=2026-03-07").body;
    QCOMPARE(m_service->get("/api/exams/daily?date=2026-03-07").body, first);
    // A restarted service chooses the same.
    m_service->stop();
    // The same harness is started again with the same options, so the question files are unchanged
    // and only what the running service held in memory is lost.
    QVERIFY(m_service->start());
    QCOMPARE(m_service->get("/api/exams/daily?date=2026-03-07").body, first);

    // JSON arrays compare element by element, so the same ids in another order count as another
    // pick. Days may coincide; one that differs from the rest is enough.
    std::set<json> physicsPicks;
    for (int day = 1; day <= 7; ++day) {
        // The fixed "0" before the day keeps the date padded, which holds for days 1 to 9.
        const QByteArray date = QByteArray("2026-03-0") + QByteArray::number(day);
        physicsPicks.insert(m_service->get("/api/exams/daily?date=" + date).json()["sections"][0]["questionIds"]);
    }
    QVERIFY2(physicsPicks.size() > 1, "every day of a week got the same physics questions");
}

// Missing, malformed and impossible values share one message per route, so a row needs just the
// target and that message.
void TestServiceExams::badQueries_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<QString>("detail");

    const QString badDate
        = QStringLiteral("The date must be a calendar date written yyyy-MM-dd, for example 2026-03-07.");
    const QString badWeek = QStringLiteral("The week must be an ISO week written yyyy-Www, for example 2026-W07.");
    QTest::newRow("daily without date") << QByteArray("/api/exams/daily") << badDate;
    QTest::newRow("daily, empty date") << QByteArray("/api/exams/daily?date=") << badDate;
    QTest::newRow("daily, no padding") << QByteArray("/api/exams/daily?date=2026-3-7") << badDate;
    // Has the right shape, so a check of the pattern alone would let it through; the calendar has
    // to be consulted.
    QTest::newRow("daily, no such day") << QByteArray("/api/exams/daily?date=2026-02-30") << badDate;
    QTest::newRow("daily, month 13") << QByteArray("/api/exams/daily?date=2026-13-01") << badDate;
    QTest::newRow("daily, day first") << QByteArray("/api/exams/daily?date=07-03-2026") << badDate;
    QTest::newRow("daily, with time") << QByteArray("/api/exams/daily?date=2026-03-07T00:00") << badDate;
    // Both dates are valid by themselves. The repeated key is refused instead of the first or last
    // value being taken.
    QTest::newRow("daily, two dates") << QByteArray("/api/exams/daily?date=2026-03-07&date=2026-03-08") << badDate;
    QTest::newRow("daily, week given") << QByteArray("/api/exams/daily?week=2026-W07") << badDate;
    // Decodes to a valid date followed by ' OR 1=1, so a good beginning must not be enough.
    QTest::newRow("daily, SQL") << QByteArray("/api/exams/daily?date=2026-03-07%27%20OR%201%3D1") << badDate;
    QTest::newRow("weekly without week") << QByteArray("/api/exams/weekly") << badWeek;
    QTest::newRow("weekly, no padding") << QByteArray("/api/exams/weekly?week=2026-W7") << badWeek;
    QTest::newRow("weekly, week 0") << QByteArray("/api/exams/weekly?week=2026-W00") << badWeek;
    // 2025 is a common year that starts on a Wednesday and has 52 ISO weeks. 2026 starts on a
    // Thursday and has 53, which is why 2026-W53 is accepted in weeklyReply_data().
    QTest::newRow("weekly, 2025 has no week 53") << QByteArray("/api/exams/weekly?week=2025-W53") << badWeek;
    QTest::newRow("weekly, week 54") << QByteArray("/api/exams/weekly?week=2026-W54") << badWeek;
    QTest::newRow("weekly, no dash") << QByteArray("/api/exams/weekly?week=2026W07") << badWeek;
    QTest::newRow("weekly, lower-case w") << QByteArray("/api/exams/weekly?week=2026-w07") << badWeek;
    QTest::newRow("weekly, a date") << QByteArray("/api/exams/weekly?week=2026-03-07") << badWeek;
}

void TestServiceExams::badQueries()
{
    QFETCH(QByteArray, target);
    QFETCH(QString, detail);

    // The question files are intact here, so a refusal can come from the query alone.
    QVERIFY(startService());
    const HttpReply reply = m_service->get(target);
    QCOMPARE(reply.status, 400);
    QCOMPARE(reply.detail(), detail);
}

void TestServiceExams::noQuestionsAtAll()
{
    // Removes the directory itself, not just its files, before the service starts: starting must
    // still succeed, and the lack of questions shows up as a 503 on well-formed queries.
    QVERIFY(QDir(m_assets->path()).removeRecursively());
    QVERIFY(startService());
    for (const QByteArray target :
        { QByteArray("/api/exams/daily?date=2026-03-07"), QByteArray("/api/exams/weekly?week=2026-W07") }) {
        const HttpReply reply = m_service->get(target);
        QCOMPARE(reply.status, 503);
        QCOMPARE(reply.detail(), QStringLiteral("No questions are available for this exam right now."));
    }
}

void TestServiceExams::unreadableQuestionFiles()
{
    // Replaces the good file from init(). The physics section must drop out while the other
    // subjects are still served.
    QVERIFY(writeFile(m_assets->filePath("questions_physics.json"), "{ this is not JSON"));
    // Records without a chapter or with a wrong type are passed over; the rest serve.
    json maths = json::array();
    // Of the five entries, m-1 and m-4 are usable. The others lack a chapter, have a number as id,
    // or are no object at all. The usable ones carry nothing but an id and a chapter, so a pick
    // must not depend on other fields.
    maths.push_back({ { "id", "m-1" }, { "chapterId", "m-algebra" } });
    maths.push_back({ { "id", "m-2" } });
    maths.push_back({ { "id", 3 }, { "chapterId", "m-algebra" } });
    maths.push_back("not an object");
    maths.push_back({ { "id", "m-4" }, { "chapterId", "m-calculus" } });
    QVERIFY(writeFile(m_assets->filePath("questions_maths.json"), QByteArray::fromStdString(maths.dump())));
    QVERIFY(startService());

    const HttpReply reply = m_service->get("/api/exams/daily?date=2026-03-07");
    QCOMPARE(reply.status, 200);
    const json sections = reply.json()["sections"];
    QCOMPARE(sections.size(), size_t(2));
    COMPARE_JSON(sections[0]["subjectId"], json("chemistry"));
    COMPARE_JSON(sections[1]["subjectId"], json("maths"));
    QCOMPARE(text(sections[1]["subjectName"]), QStringLiteral("Mathematics"));
    // A set, because the order of the picks does not matter here.
    const std::set<std::string> mathsIds(sections[1]["questionIds"].begin(), sections[1]["questionIds"].end());
    QCOMPARE(mathsIds, (std::set<std::string> { "m-1", "m-4" }));
    // The file left out of the reply has to be named in the log.
    QVERIFY(!m_service->logLines().filter("questions_physics.json").isEmpty());
}

// The first request makes the service read the original file, which is then replaced while the
// service runs. Both requests use the same date, so an exam remembered by date would show up here
// as well.
void TestServiceExams::changedQuestionFileIsReadAgain()
{
    QVERIFY(startService());
    QCOMPARE(m_service->get("/api/exams/daily?date=2026-03-07").json()["sections"][0]["questionIds"].size(), size_t(5));

    json fewer = json::array();
    fewer.push_back({ { "id", "p-new-1" }, { "chapterId", "p-new" } });
    fewer.push_back({ { "id", "p-new-2" }, { "chapterId", "p-new" } });
    QVERIFY(writeFile(m_assets->filePath("questions_physics.json"), QByteArray::fromStdString(fewer.dump())));
    // Two questions are fewer than the five a daily section takes, so both must come back, with
    // none of the old ids among them.
    const json ids = m_service->get("/api/exams/daily?date=2026-03-07").json()["sections"][0]["questionIds"];
    QCOMPARE(std::set<std::string>(ids.begin(), ids.end()), (std::set<std::string> { "p-new-1", "p-new-2" }));
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include below is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestServiceExams)
#include "tst_service_exams.moc"

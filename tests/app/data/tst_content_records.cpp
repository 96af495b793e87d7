/*
 * Checks how the content records are decoded from JSON and written back as JSON text. Each test
 * hands a literal to a record's fromJson or to decodeList and compares the decoded fields, the
 * FormatError raised or the dumped text. The literals that must be refused are still well-formed
 * JSON, so a refusal comes from the decoding of the record and not from the parser. The tests
 * share no state and need no particular order.
 */
#include "data/models/chapter.h"
#include "data/models/college_cutoff.h"
#include "data/models/crash_course_day.h"
#include "data/models/formula.h"
#include "data/models/leaderboard_entry.h"
#include "data/models/mock_test.h"
#include "data/models/news_article.h"
#include "data/models/official_paper.h"
#include "data/models/other_exam.h"
#include "data/models/previous_paper.h"
#include "data/models/question.h"
#include "data/models/rank_cutoff.h"
#include "data/models/study_note.h"
#include "data/models/subject.h"

#include <QtTest>

using JsonFields::FormatError;
using JsonFields::Json;

namespace {

Json parse(const char* text)
{
    return Json::parse(text);
}

// Decodes the text as a Record and dumps what toJson gives back, so the result shows what the
// record kept rather than what was written: an unknown key vanishes and a left-out optional key
// appears with its default. dump() without arguments gives compact text, which is why the expected
// strings hold no spaces between keys and values.
template <typename Record>
QString roundTrip(const char* text)
{
    return QString::fromStdString(Record::fromJson(parse(text)).toJson().dump());
}

} // namespace

// Qt Test finds the tests through the meta-object: a private slot is a test, unless its name ends
// in _data, in which case it fills the table for the slot of the same name. The two names have to
// be changed together, or QFETCH finds no data to fetch.
class ContentRecordsTest : public QObject {
    Q_OBJECT

private slots:
    void integerFields_data()
    {
        // This column holds raw JSON text that is pasted into an object, so the row for text has
        // to bring its own quotes. In refused rows the expected number is a filler that is not
        // compared.
        QTest::addColumn<QString>("questionCount");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("expected");
        QTest::newRow("integer") << "12" << true << qint64(12);
        QTest::newRow("negative") << "-3" << true << qint64(-3);
        // Null counts like a missing key here and gives 0; the chapter row of
        // toJsonWritesTheTableForm leaves the key out and gets the same.
        QTest::newRow("null means default") << "null" << true << qint64(0);
        // The written form decides, not the value: 12.0 and 1e2 are whole numbers, but JSON reads
        // them as reals, and an integer field takes no real.
        QTest::newRow("real with fraction") << "12.0" << false << qint64(0);
        QTest::newRow("exponent") << "1e2" << false << qint64(0);
        QTest::newRow("text") << "\"12\"" << false << qint64(0);
        QTest::newRow("boolean") << "true" << false << qint64(0);
        // This is 2^64 - 1, which fits an unsigned 64-bit integer but not a qint64, whose largest
        // value is 2^63 - 1. A plain cast would turn it into -1, so the decoder has to check the
        // range.
        QTest::newRow("beyond 64 bits") << "18446744073709551615" << false << qint64(0);
    }

    void integerFields()
    {
        QFETCH(QString, questionCount);
        QFETCH(bool, accepted);
        QFETCH(qint64, expected);
        // arg() inserts the column without quotes, so the value keeps the JSON type its row is
        // about. Parsing stays outside the try block, which leaves only the decoding of the record
        // under test.
        const Json json = Json::parse(QStringLiteral(R"({"id":"c","subjectId":"physics","name":"N","questionCount":%1})")
                                          .arg(questionCount)
                                          .toStdString());
        try {
            const Chapter chapter = Chapter::fromJson(json);
            QVERIFY(accepted);
            QCOMPARE(chapter.questionCount, expected);
        } catch (const FormatError& error) {
            QVERIFY2(!accepted, error.what());
            // A refusal for any other key would also raise a FormatError, so the message must name
            // questionCount to show that the right field was at fault.
            QVERIFY(error.message().contains(QLatin1String("questionCount")));
        }
    }

    void requiredAndTypedFieldsFail_data()
    {
        QTest::addColumn<QString>("json");
        // Shows that this shape decodes at all, without which the refusals below would prove
        // little. The shorter options list in the other rows is no fault, since defaultsApply
        // decodes the same one.
        const char* valid
            = R"({"id":"q","subjectId":"physics","chapterId":"c","text":"t","options":["a","b"],"correctIndex":1})";
        QTest::newRow("valid") << valid;
        QTest::newRow("missing id") << R"({"subjectId":"physics","chapterId":"c","text":"t","options":["a"],"correctIndex":0})";
        // Null does not stand in for a required value, whereas the optional explanation and
        // difficulty in defaultsApply may be null and take their defaults.
        QTest::newRow("null text")
            << R"({"id":"q","subjectId":"physics","chapterId":"c","text":null,"options":["a"],"correctIndex":0})";
        QTest::newRow("number as text")
            << R"({"id":5,"subjectId":"physics","chapterId":"c","text":"t","options":["a"],"correctIndex":0})";
        QTest::newRow("option not text")
            << R"({"id":"q","subjectId":"physics","chapterId":"c","text":"t","options":["a",2],"correctIndex":0})";
        QTest::newRow("options not a list")
            << R"({"id":"q","subjectId":"physics","chapterId":"c","text":"t","options":"a","correctIndex":0})";
        // An optional key that is present must still have the right type: the text "4" is neither
        // converted to a number nor replaced by the default of 4.0.
        QTest::newRow("marks as text")
            << R"({"id":"q","subjectId":"physics","chapterId":"c","text":"t","options":["a"],"correctIndex":0,"marks":"4"})";
        QTest::newRow("not an object") << R"(["q"])";
    }

    void requiredAndTypedFieldsFail()
    {
        QFETCH(QString, json);
        // The expected outcome hangs on the row's tag and not on a column. A second row that
        // should decode would be taken for a refusal unless this line changes too.
        const bool shouldDecode = QString::fromLatin1(QTest::currentDataTag()) == QLatin1String("valid");
        bool decoded = true;
        try {
            // The record is dropped, as only the exception counts. An exception that is not a
            // FormatError passes the catch below and is not taken for a refusal.
            Question::fromJson(Json::parse(json.toStdString()));
        } catch (const FormatError&) {
            decoded = false;
        }
        QCOMPARE(decoded, shouldDecode);
    }

    void defaultsApply()
    {
        // Two keys are null and both marks keys are left out, so this one record covers both ways
        // of reaching a default.
        const Question question = Question::fromJson(parse(
            R"({"id":"q","subjectId":"physics","chapterId":"c","text":"t","options":["a"],"correctIndex":0,"explanation":null,"difficulty":null})"));
        QCOMPARE(question.marks, 4.0);
        QCOMPARE(question.negativeMarks, 1.0);
        QCOMPARE(question.explanation, QString());
        QCOMPARE(question.difficulty, QStringLiteral("Moderate"));

        // A real field accepts an integer, here 3 for 3.0. The reverse does not hold:
        // integerFields refuses 12.0 for a count.
        const Question threeMarks = Question::fromJson(parse(
            R"({"id":"q","subjectId":"physics","chapterId":"c","text":"t","options":["a"],"correctIndex":0,"marks":3})"));
        QCOMPARE(threeMarks.marks, 3.0);

        const StudyNote note = StudyNote::fromJson(parse(R"({"id":"n","subjectId":"s","chapterId":"c","title":"t"})"));
        QVERIFY(note.keyPoints.isEmpty());
        QVERIFY(note.availableOffline);
        // Since the default is true, only an explicit false shows that the stored value is read at
        // all.
        const StudyNote offline = StudyNote::fromJson(
            parse(R"({"id":"n","subjectId":"s","chapterId":"c","title":"t","availableOffline":false})"));
        QVERIFY(!offline.availableOffline);

        QVERIFY(!LeaderboardEntry::fromJson(parse(R"({"rank":1,"name":"A","score":10})")).isCurrentUser);
        QCOMPARE(
            PreviousPaper::fromJson(
                parse(R"({"id":"p","exam":"JEE Main","year":2025,"shift":null,"title":"t","durationMinutes":180,"sections":[]})"))
                .shift,
            QString());
        QCOMPARE(Chapter::fromJson(parse(R"({"id":"c","subjectId":"s","name":"n"})")).difficulty,
            QStringLiteral("Moderate"));
    }

    void totalQuestionsCountsEveryId()
    {
        // Ids are counted, not distinct questions: physics gives 3 although "a" stands there
        // twice, maths gives 1, so the total is 4. Counting distinct ids would give 3.
        const MockTest test
            = MockTest::fromJson(parse(R"({"id":"m","title":"t","examType":"JEE Main","durationMinutes":180,
            "sections":[{"subjectId":"physics","subjectName":"Physics","questionIds":["a","a","b"]},
                        {"subjectId":"maths","subjectName":"Maths","questionIds":["c"]}]})"));
        QCOMPARE(test.totalQuestions(), qint64(4));
        const PreviousPaper empty = PreviousPaper::fromJson(
            parse(R"({"id":"p","exam":"e","year":2024,"title":"t","durationMinutes":60,"sections":[]})"));
        QCOMPARE(empty.totalQuestions(), qint64(0));
        // The section is the number 1 where an object is due. The whole test is refused; the bad
        // section is not left out, which would silently lower the number of questions.
        QVERIFY_THROWS_EXCEPTION(FormatError,
            MockTest::fromJson(parse(R"({"id":"m","title":"t","examType":"x","durationMinutes":180,"sections":[1]})")));
    }

    void officialPaperUrlKeepsTheFileNameAsStored()
    {
        // The space in the file name must come through as it is and not as %20. Only the end of
        // the address is compared, so the part before the path may change without touching this
        // test.
        const OfficialPaper paper = OfficialPaper::fromJson(parse(
            R"({"id":"o","exam":"JEE Main","session":"s","label":"l","docType":"question_paper","fileName":"main 2025.pdf"})"));
        QVERIFY(paper.url().endsWith(QLatin1String("/downloads/official-papers/main 2025.pdf")));
    }

    void newsDates_data()
    {
        QTest::addColumn<QString>("date");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QDateTime>("expected");
        // A date without a zone means local time. The expected value is built in local time as
        // well, so both sides follow the zone of the machine that runs the test.
        QTest::newRow("plain date is local midnight")
            << "2026-03-01" << true << QDateTime(QDate(2026, 3, 1), QTime(0, 0), Qt::LocalTime);
        QTest::newRow("utc") << "2026-03-01T10:15:00Z" << true << QDateTime(QDate(2026, 3, 1), QTime(10, 15), Qt::UTC);
        // 10:15 at five and a half hours ahead of UTC is 10:15 - 5:30 = 04:45 UTC.
        QTest::newRow("offset") << "2026-03-01T10:15:00+05:30" << true
                                << QDateTime(QDate(2026, 3, 1), QTime(4, 45), Qt::UTC);
        QTest::newRow("local with millis")
            << "2026-03-01T10:15:00.250" << true << QDateTime(QDate(2026, 3, 1), QTime(10, 15, 0, 250), Qt::LocalTime);
        QTest::newRow("day first with slashes") << "01/03/2026" << false << QDateTime();
        // February 2026 has 28 days. The date must be refused, not carried over into March.
        QTest::newRow("impossible day") << "2026-02-30" << false << QDateTime();
    }

    void newsDates()
    {
        QFETCH(QString, date);
        QFETCH(bool, accepted);
        QFETCH(QDateTime, expected);
        const Json json = Json::parse(
            QStringLiteral(R"({"id":"n","title":"t","summary":"s","content":"c","date":"%1","category":"k"})")
                .arg(date)
                .toStdString());
        try {
            const NewsArticle article = NewsArticle::fromJson(json);
            QVERIFY(accepted);
            // Comparing milliseconds since the epoch compares moments, so the row with an offset
            // matches its UTC value however the date is represented. Whether a date stays UTC or
            // local is not seen here; the two news rows of toJsonWritesTheTableForm show it by the
            // trailing Z.
            QCOMPARE(article.date.dateTime.toMSecsSinceEpoch(), expected.toMSecsSinceEpoch());
        } catch (const FormatError&) {
            QVERIFY(!accepted);
        }
    }

    // Keys in table order, integers as integers, reals with a fraction, defaults filled in.
    void toJsonWritesTheTableForm_data()
    {
        // The round trip already runs while the table is being filled, so a record that refuses
        // its input throws from here and not from the test body, which only compares two strings.
        QTest::addColumn<QString>("written");
        QTest::addColumn<QString>("expected");
        // The keys come in reverse order with an unknown "extra" among them, and marks is the
        // integer 3. The output has the fixed order, no "extra", and 3.0.
        QTest::newRow("question")
            << roundTrip<Question>(
                   R"({"correctIndex":2,"options":["a","b","c"],"text":"t","chapterId":"c","subjectId":"physics","id":"q","marks":3,"extra":1})")
            << R"({"id":"q","subjectId":"physics","chapterId":"c","text":"t","options":["a","b","c"],"correctIndex":2,"explanation":"","difficulty":"Moderate","marks":3.0,"negativeMarks":1.0})";
        QTest::newRow("chapter") << roundTrip<Chapter>(R"({"name":"n","id":"c","subjectId":"s"})")
                                 << R"({"id":"c","subjectId":"s","name":"n","questionCount":0,"difficulty":"Moderate"})";
        QTest::newRow("subject") << roundTrip<Subject>(R"({"name":"Physics","id":"physics"})")
                                 << R"({"id":"physics","name":"Physics","description":""})";
        // Here marks is an integer field and 100 stays 100, unlike marks in Question, while
        // percentile is real and 90 becomes 90.0.
        QTest::newRow("rank cut-off")
            << roundTrip<RankCutoff>(
                   R"({"year":2025,"category":"General","marks":100,"percentile":90,"approxRank":100000})")
            << R"({"year":2025,"category":"General","marks":100,"percentile":90.0,"approxRank":100000})";
        QTest::newRow("leaderboard") << roundTrip<LeaderboardEntry>(R"({"rank":1,"name":"A","score":250})")
                                     << R"({"rank":1,"name":"A","score":250.0,"isCurrentUser":false})";
        QTest::newRow("college") << roundTrip<CollegeCutoff>(
            R"({"institute":"I","instituteType":"IIT","branch":"B","category":"EWS","closingRank":9})")
                                 << R"({"institute":"I","instituteType":"IIT","branch":"B","category":"EWS","closingRank":9})";
        QTest::newRow("crash course") << roundTrip<CrashCourseDay>(
            R"({"day":3,"title":"t","subjectFocus":"Physics","tasks":["x"]})")
                                      << R"({"day":3,"title":"t","subjectFocus":"Physics","tasks":["x"]})";
        QTest::newRow("formula")
            << roundTrip<Formula>(R"({"id":"f","subjectId":"s","chapterName":"c","title":"t","expression":"e"})")
            << R"({"id":"f","subjectId":"s","chapterName":"c","title":"t","expression":"e","description":""})";
        QTest::newRow("note")
            << roundTrip<StudyNote>(R"({"id":"n","subjectId":"s","chapterId":"c","title":"t"})")
            << R"({"id":"n","subjectId":"s","chapterId":"c","title":"t","keyPoints":[],"content":"","availableOffline":true})";
        QTest::newRow("other exam") << roundTrip<OtherExam>(
            R"({"id":"x","shortName":"S","fullName":"F","description":"D","conductingBody":"B"})")
                                    << R"({"id":"x","shortName":"S","fullName":"F","description":"D","conductingBody":"B"})";
        QTest::newRow("official paper")
            << roundTrip<OfficialPaper>(
                   R"({"id":"o","exam":"e","session":"s","label":"l","docType":"d","fileName":"f.pdf"})")
            << R"({"id":"o","exam":"e","session":"s","label":"l","docType":"d","fileName":"f.pdf"})";
        QTest::newRow("paper")
            << roundTrip<PreviousPaper>(
                   R"({"id":"p","exam":"e","year":2024,"title":"t","durationMinutes":60,"sections":[{"subjectId":"physics","subjectName":"Physics","questionIds":["a"]}]})")
            << R"({"id":"p","exam":"e","year":2024,"shift":"","title":"t","durationMinutes":60,"sections":[{"subjectId":"physics","subjectName":"Physics","questionIds":["a"]}]})";
        QTest::newRow("mock test") << roundTrip<MockTest>(
            R"({"id":"m","title":"t","examType":"x","durationMinutes":180,"sections":[]})")
                                   << R"({"id":"m","title":"t","examType":"x","durationMinutes":180,"sections":[]})";
        // The Z is kept and the milliseconds are always filled in, so 10:00:00Z becomes
        // 10:00:00.000Z.
        QTest::newRow("news utc")
            << roundTrip<NewsArticle>(
                   R"({"id":"n","title":"t","summary":"s","content":"c","date":"2026-03-01T10:00:00Z","category":"k"})")
            << R"({"id":"n","title":"t","summary":"s","content":"c","date":"2026-03-01T10:00:00.000Z","category":"k"})";
        // A plain date gains its midnight time but no Z. The absent suffix is what marks the value
        // as local when it is read again.
        QTest::newRow("news local")
            << roundTrip<NewsArticle>(
                   R"({"id":"n","title":"t","summary":"s","content":"c","date":"2026-03-01","category":"k"})")
            << R"({"id":"n","title":"t","summary":"s","content":"c","date":"2026-03-01T00:00:00.000","category":"k"})";
    }

    void toJsonWritesTheTableForm()
    {
        QFETCH(QString, written);
        QFETCH(QString, expected);
        QCOMPARE(written, expected);
    }

    void aFailingElementFailsTheWholeList()
    {
        // A single object is not taken for a list of one; decodeList insists on an array.
        QVERIFY_THROWS_EXCEPTION(FormatError, JsonFields::decodeList<Subject>(parse(R"({"id":"physics"})")));
        try {
            // Element 0 is complete and element 1 lacks its name. Elements are counted from zero,
            // so the message must begin with "element 1:", and the good first subject is not
            // handed out either.
            JsonFields::decodeList<Subject>(parse(R"([{"id":"a","name":"A"},{"id":"b"}])"));
            QFAIL("decoded a list with a broken element");
        } catch (const FormatError& error) {
            QVERIFY(error.message().startsWith(QLatin1String("element 1:")));
        }
    }
};

QTEST_GUILESS_MAIN(ContentRecordsTest)
#include "tst_content_records.moc"

/*
 * Decodes each table row's bytes twice, once per parser, and compares what comes out as plain
 * text. A row names a record kind, the raw file bytes and a fragment of the wanted result; the
 * test slot passes the first two to `outcomeOf`, which picks the record type, decodes, and turns
 * either the records or the thrown ContentError into one string. Comparing strings lets successes
 * and failures share a single path, and the fragment guards against both parsers agreeing on a
 * wrong answer.
 */
#include "data/datasources/local/content_decoder.h"
#include "data/models/chapter.h"
#include "data/models/mock_test.h"
#include "data/models/question.h"

#include <QtTest>

namespace {

enum class Reader { Simdjson, Nlohmann };

// What a reader makes of a file: its records written back as JSON, or the error text.
template <typename Record>
QString outcomeOf(Reader reader, const QByteArray& bytes)
{
    // The name shows up in the error texts, so both readers must be given the same one for their
    // messages to compare equal.
    const QString fileName = QStringLiteral("content.json");
    try {
        // simdjson may read a little past the end of its input, so it gets a copy with spare bytes
        // behind it. The size is passed explicitly, so an empty input or an embedded zero byte
        // keeps its true length.
        const simdjson::padded_string padded(bytes.constData(), std::size_t(bytes.size()));
        const std::vector<Record> records = reader == Reader::Simdjson
            ? ContentDecoder::withSimdjson<Record>(fileName, padded)
            : ContentDecoder::withNlohmann<Record>(fileName, std::string_view(bytes.constData(), bytes.size()));
        // Starting from an explicit array makes a file without records come out as `[]`; a
        // default-constructed value would be dumped as `null`.
        JsonFields::Json written = JsonFields::Json::array();
        for (const Record& record : records)
            written.push_back(record.toJson());
        // dump() without arguments writes compact JSON with no spaces, and the expected fragments
        // are spelled to match. They also depend on the order in which toJson() writes the
        // members.
        return QString::fromStdString(written.dump());
    } catch (const ContentError& error) {
        // The prefix keeps failures apart from successes, which start with `[`. Only ContentError
        // becomes an outcome; another exception type would leave this function and fail the test.
        return QStringLiteral("error: ") + QString::fromUtf8(error.what());
    }
}

QString outcomeOf(Reader reader, const QString& kind, const QByteArray& bytes)
{
    // Any kind other than the two compared here is decoded as a Question, so a row must spell its
    // kind exactly.
    if (kind == QLatin1String("chapter"))
        return outcomeOf<Chapter>(reader, bytes);
    if (kind == QLatin1String("mock test"))
        return outcomeOf<MockTest>(reader, bytes);
    return outcomeOf<Question>(reader, bytes);
}

// One question whose `member` text stands in for its correctIndex, or for more members.
QByteArray question(const QByteArray& members)
{
    // The caller's text goes last in the object, so it must not end in a comma, and a key repeated
    // there comes after the fixed one. For example `"correctIndex":2` ends the element as
    // `"options":["1","2"],"correctIndex":2}]`.
    return R"([{"id":"q1","subjectId":"physics","chapterId":"c1","text":"Find x.","options":["1","2"],)" + members + "}]";
}

} // namespace

// The repository reads the shipped files with simdjson, the stored formats with nlohmann; both
// must make the same records of the same bytes, or fail with the same words.
class ContentDecodingTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test finds this table by the `_data` suffix and runs it before the slot of the same name,
    // which then runs once per row.
    void bothReadersAgree_data()
    {
        // Each row streams its values in this column order. A bare literal is stored as a QString,
        // so the bytes column needs a real QByteArray, either from question() or from an explicit
        // constructor.
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("expected"); // a part of the agreed outcome

        const QByteArray index = R"("correctIndex":)";
        QTest::newRow("integer") << "question" << question(index + "2") << R"("correctIndex":2,)";
        QTest::newRow("negative zero is an integer") << "question" << question(index + "-0") << R"("correctIndex":0,)";
        QTest::newRow("largest signed integer")
            << "question" << question(index + "9223372036854775807") << R"("correctIndex":9223372036854775807,)";
        // 9223372036854775808 is 2^63: it still fits an unsigned 64-bit integer, so it counts as
        // an integer, but one out of range. The next row's 2^64 fits no 64-bit type and gets the
        // other message.
        QTest::newRow("unsigned beyond the signed range")
            << "question" << question(index + "9223372036854775808")
            << R"(error: content.json: element 0: "correctIndex": expected an integer in range)";
        QTest::newRow("integer beyond 64 bits")
            << "question" << question(index + "18446744073709551616")
            << R"(error: content.json: element 0: "correctIndex": expected an integer)";
        QTest::newRow("negative beyond 64 bits")
            << "question" << question(index + "-9223372036854775809")
            << R"(error: content.json: element 0: "correctIndex": expected an integer)";
        // The way the number is written decides, not its value: 12.0 is whole and is still
        // refused.
        QTest::newRow("fraction") << "question" << question(index + "12.0")
                                  << R"(error: content.json: element 0: "correctIndex": expected an integer)";
        QTest::newRow("exponent") << "question" << question(index + "1e2")
                                  << R"(error: content.json: element 0: "correctIndex": expected an integer)";
        // The field holds a real number, so 3 is accepted and written back as 3.0.
        QTest::newRow("integer where a number goes")
            << "question" << question(index + R"(0,"marks":3)") << R"("marks":3.0,)";
        QTest::newRow("integer beyond 64 bits where a number goes")
            << "question" << question(index + R"(0,"marks":100000000000000000000)") << R"("marks":1e+20,)";
        QTest::newRow("negative real") << "question" << question(index + R"(0,"negativeMarks":-0.25)")
                                       << R"("negativeMarks":-0.25})";
        QTest::newRow("malformed number")
            << "question" << question(index + "01") << "error: content.json is not valid JSON";
        QTest::newRow("number too large for a double")
            << "question" << question(index + R"(0,"marks":1e400)") << "error: content.json is not valid JSON";

        QTest::newRow("null optional members take their defaults")
            << "question" << question(index + R"(0,"explanation":null,"difficulty":null,"marks":null)")
            << R"("explanation":"","difficulty":"Moderate","marks":4.0,)";
        QTest::newRow("null required member")
            << "question" << question(index + "null")
            << R"(error: content.json: element 0: "correctIndex": required value is missing)";
        QTest::newRow("missing required member")
            << "question" << question(R"("difficulty":"Easy")")
            << R"(error: content.json: element 0: "correctIndex": required value is missing)";
        QTest::newRow("wrong kind of an optional member")
            << "question" << question(index + R"(0,"difficulty":3)")
            << R"(error: content.json: element 0: "difficulty": expected text)";
        // question() has already written a `text` of its own, so this key occurs three times and
        // the third one wins.
        QTest::newRow("duplicate key: the last counts")
            << "question" << question(index + R"(0,"text":"first","text":"second")") << R"("text":"second",)";
        QTest::newRow("duplicate key: a later null counts")
            << "question" << question(index + R"(0,"explanation":"kept?","explanation":null)") << R"("explanation":"",)";
        // The earlier valid 1 does not rescue the record, because the type check applies to the
        // last value.
        QTest::newRow("duplicate key: a later wrong kind counts")
            << "question" << question(index + R"(1,"correctIndex":"one")")
            << R"(error: content.json: element 0: "correctIndex": expected an integer)";
        QTest::newRow("text list with a number")
            << "question"
            << QByteArray(R"([{"id":"q","subjectId":"s","chapterId":"c","text":"t",)"
                          R"("options":["a",2],"correctIndex":0}])")
            << R"(error: content.json: element 0: "options": expected a list of texts)";
        // In a raw string the escapes reach the parser undecoded; the surrogate pair d835 dc65
        // joins into the single character U+1D465. On output dump() leaves non-ASCII text as it is
        // but escapes the tab again.
        QTest::newRow("escapes and symbols")
            << "question" << question(index + R"(0,"explanation":"\u221a2 \ud835\udc65 \tq − ²")")
            << R"("explanation":"√2 𝑥 \tq − ²",)";
        // Handling the text as a zero-terminated string anywhere on the way would cut it to `a`.
        QTest::newRow("escaped NUL inside a text")
            << "question" << question(index + R"(0,"difficulty":"a\u0000b")") << R"("difficulty":"a\u0000b",)";

        QTest::newRow("byte-order mark at the start")
            << "question" << QByteArray("\xEF\xBB\xBF") + question(index + "1") << R"("correctIndex":1,)";
        QTest::newRow("byte-order mark after a space")
            << "question" << QByteArray(" \xEF\xBB\xBF") + question(index + "1")
            << "error: content.json is not valid JSON";
        // C3 opens a two-byte sequence, but 28 is no continuation byte. An ordinary literal is
        // needed here, since a raw string would not turn `\x` into bytes.
        QTest::newRow("invalid UTF-8 in a text") << "question" << question(index + "0,\"explanation\":\"\xC3\x28\"")
                                                 << "error: content.json is not valid JSON";
        // ED A0 80 would encode the surrogate U+D800, which UTF-8 forbids. The member is not part
        // of the record, yet its bytes still have to be valid.
        QTest::newRow("invalid UTF-8 in an ignored member")
            << "question" << question(index + "0,\"unused\":\"\xED\xA0\x80\"")
            << "error: content.json is not valid JSON";
        QTest::newRow("lone surrogate escape")
            << "question" << question(index + R"(0,"explanation":"\ud800")") << "error: content.json is not valid JSON";
        // Not a raw string, so the parser meets a real tab byte, which JSON allows inside a text
        // only in escaped form.
        QTest::newRow("raw control character in a text")
            << "question" << question(index + "0,\"explanation\":\"a\tb\"") << "error: content.json is not valid JSON";
        QTest::newRow("broken value in an ignored member")
            << "question" << question(index + R"(0,"unused":[1,,2])") << "error: content.json is not valid JSON";
        // 1500 levels exceed simdjson's default depth limit of 1024, yet the record is expected to
        // decode.
        QTest::newRow("deep nesting in an ignored member")
            << "question" << question(index + "0,\"unused\":" + QByteArray(1500, '[') + QByteArray(1500, ']'))
            << R"("correctIndex":0,)";
        QTest::newRow("trailing garbage") << "question" << question(index + "1") + " x"
                                          << "error: content.json is not valid JSON";
        QTest::newRow("a second document")
            << "question" << QByteArray("[] []") << "error: content.json is not valid JSON";
        QTest::newRow("empty file") << "question" << QByteArray() << "error: content.json is not valid JSON";
        QTest::newRow("only spaces") << "question" << QByteArray(" \n\t ") << "error: content.json is not valid JSON";
        QTest::newRow("empty array") << "question" << QByteArray(" [ ] ") << "[]";
        QTest::newRow("top level is an object")
            << "question" << QByteArray(R"({"id":"q1"})") << "error: content.json: the top level is not a JSON array";
        QTest::newRow("top level is a number")
            << "question" << QByteArray("1") << "error: content.json: the top level is not a JSON array";
        QTest::newRow("element that is not an object")
            << "question" << QByteArray("[null]") << "error: content.json: element 0: question is not a JSON object";

        // Elements are counted from zero. The good first record does not appear in the outcome,
        // because one failing element fails the whole file.
        QTest::newRow("second element fails")
            << "chapter" << QByteArray(R"([{"id":"a","subjectId":"s","name":"A"},{"id":"b","subjectId":"s"}])")
            << R"(error: content.json: element 1: "name": required value is missing)";
        // Being optional covers only a missing or null value; one that is present must still have
        // the right type.
        QTest::newRow("optional integer written as a real")
            << "chapter" << QByteArray(R"([{"id":"a","subjectId":"s","name":"A","questionCount":12.0}])")
            << R"(error: content.json: element 0: "questionCount": expected an integer)";
        // The fragment runs from the first section to the end of the test, so it checks the order
        // of the sections and that an empty question list is kept.
        QTest::newRow("sections of a test")
            << "mock test"
            << QByteArray(R"([{"id":"m","title":"T","examType":"E","durationMinutes":180,"sections":[)"
                          R"({"subjectId":"physics","subjectName":"Physics","questionIds":["a","b"]},)"
                          R"({"subjectId":"maths","subjectName":"Maths","questionIds":[]}]}])")
            << R"("questionIds":["a","b"]},{"subjectId":"maths","subjectName":"Maths","questionIds":[]}]})";
        // The message names the outer member first and then the inner one, but gives no index for
        // the section.
        QTest::newRow("broken section of a test")
            << "mock test"
            << QByteArray(R"([{"id":"m","title":"T","examType":"E","durationMinutes":180,"sections":[)"
                          R"({"subjectId":1,"subjectName":"Physics","questionIds":[]}]}])")
            << R"(error: content.json: element 0: "sections": "subjectId": expected text)";
        QTest::newRow("sections that are no list")
            << "mock test"
            << QByteArray(R"([{"id":"m","title":"T","examType":"E","durationMinutes":180,"sections":{}}])")
            << R"(error: content.json: element 0: "sections": expected a list)";
    }

    void bothReadersAgree()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, expected);
        const QString fast = outcomeOf(Reader::Simdjson, kind, bytes);
        // The full outcomes are compared, so any difference in a record or an error text fails the
        // row. Once they are equal, checking one of them for the fragment is enough.
        QCOMPARE(fast, outcomeOf(Reader::Nlohmann, kind, bytes));
        QVERIFY2(fast.contains(expected), qPrintable(fast));
    }
};

// Provides a main() that runs the slots without a GUI application. The class with Q_OBJECT lives
// in this source file, so its generated moc code has to be included below.
QTEST_GUILESS_MAIN(ContentDecodingTest)
#include "tst_content_decoding.moc"

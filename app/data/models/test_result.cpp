/*
 * Converts a finished test to and from JSON, and that JSON to and from the compact text that is
 * stored. Writing runs from toStoredText through toJson to dump; reading runs from fromStoredText
 * through parse to fromJson. Members are checked as they are read and the first bad one throws, so
 * no half-filled result reaches the caller. Subject scores and question times are lists of pairs
 * in memory but objects in JSON.
 */
#include "data/models/test_result.h"

using namespace JsonFields;

TestResult TestResult::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("test result"));
    TestResult result;
    result.id = requireText(json, "id");
    result.testId = requireText(json, "testId");
    result.testTitle = requireText(json, "testTitle");
    const QString dateText = requireText(json, "dateTaken");
    const auto date = parseIsoDateTime(dateText);
    if (!date)
        throw FormatError(QStringLiteral("\"dateTaken\": not an ISO 8601 date-time: %1").arg(dateText));
    result.dateTaken = *date;
    result.score = requireNumber(json, "score");
    result.totalMarks = requireNumber(json, "totalMarks");
    result.correctCount = requireInteger(json, "correctCount");
    result.wrongCount = requireInteger(json, "wrongCount");
    result.unattempted = requireInteger(json, "unattempted");
    result.timeTakenSeconds = requireInteger(json, "timeTakenSeconds");
    const auto scores = json.find("subjectWiseScore");
    // The kind is checked before the loop because it.key() throws nlohmann's own exception for
    // elements of anything but an object. An empty object is accepted and leaves the list empty.
    if (scores == json.end() || !scores->is_object())
        throw FormatError(QStringLiteral("\"subjectWiseScore\": expected an object"));
    for (auto it = scores->begin(); it != scores->end(); ++it) {
        if (!it.value().is_number())
            throw FormatError(QStringLiteral("\"subjectWiseScore\": expected numbers"));
        result.subjectWiseScore.append({ QString::fromStdString(it.key()), it.value().get<double>() });
    }
    result.percentile = requireNumber(json, "percentile");
    result.allIndiaRank = requireInteger(json, "allIndiaRank");
    // An absent key and a null both mean that no times were kept; the list then stays empty.
    if (const auto times = json.find("questionSeconds"); times != json.end() && !times->is_null()) {
        if (!times->is_object())
            throw FormatError(QStringLiteral("\"questionSeconds\": expected an object"));
        for (auto it = times->begin(); it != times->end(); ++it) {
            const qint64 seconds = Detail::integerIn(it.value(), "questionSeconds");
            // Zero seconds pass, while -1 fails the whole record.
            if (seconds < 0)
                throw FormatError(QStringLiteral("\"questionSeconds\": expected whole seconds"));
            result.questionSeconds.append({ QString::fromStdString(it.key()), seconds });
        }
    }
    return result;
}

Json TestResult::toJson() const
{
    // Starts as an object so that an empty list is not written as null, which fromJson would
    // refuse. Assigning by key means that a subject listed twice, say with 40 and then 44, is
    // written once with 44.
    Json scores = Json::object();
    for (const auto& [subjectId, marks] : subjectWiseScore)
        scores[subjectId.toStdString()] = marks;
    Json json { { "id", JsonFields::toJson(id) }, { "testId", JsonFields::toJson(testId) },
        { "testTitle", JsonFields::toJson(testTitle) },
        { "dateTaken", JsonFields::toJson(formatIsoDateTime(dateTaken, false)) }, { "score", score },
        { "totalMarks", totalMarks }, { "correctCount", correctCount }, { "wrongCount", wrongCount },
        { "unattempted", unattempted }, { "timeTakenSeconds", timeTakenSeconds }, { "subjectWiseScore", scores },
        { "percentile", percentile }, { "allIndiaRank", allIndiaRank } };
    // Last, and only when there are times: older readers pass over a key they do not know.
    if (!questionSeconds.isEmpty()) {
        Json times = Json::object();
        for (const auto& [questionId, seconds] : questionSeconds)
            times[questionId.toStdString()] = seconds;
        json["questionSeconds"] = std::move(times);
    }
    return json;
}

QString TestResult::toStoredText() const
{
    return QString::fromStdString(toJson().dump());
}

TestResult TestResult::fromStoredText(const QString& text)
{
    // With exceptions switched off, parse returns a discarded value for malformed text, so this
    // case too can be reported as a FormatError.
    const Json json = Json::parse(text.toStdString(), nullptr, false);
    if (json.is_discarded())
        throw FormatError(QStringLiteral("a stored test result is not valid JSON"));
    return fromJson(json);
}

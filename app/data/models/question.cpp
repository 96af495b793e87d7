/*
 * Converts a multiple-choice question between its JSON forms and the struct. Both readers share
 * decode, which fills in fallbacks for the members a record may omit. toJson writes every member,
 * so a fallback becomes explicit once the question is written again.
 */
#include "data/models/question.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
Question decode(const Value& json)
{
    requireObject(json, QStringLiteral("question"));
    // The fallbacks repeat the initialisers in question.h and must change with them: a record
    // without marks and negativeMarks reads as 4.0 and 1.0.
    return { requireText(json, "id"), requireText(json, "subjectId"), requireText(json, "chapterId"),
        requireText(json, "text"), requireTextList(json, "options"), requireInteger(json, "correctIndex"),
        optionalText(json, "explanation", {}), optionalText(json, "difficulty", QStringLiteral("Moderate")),
        optionalNumber(json, "marks", 4.0), optionalNumber(json, "negativeMarks", 1.0) };
}

} // namespace

Question Question::fromJson(const Json& json)
{
    return decode(json);
}

Question Question::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json Question::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "subjectId", JsonFields::toJson(subjectId) },
        { "chapterId", JsonFields::toJson(chapterId) }, { "text", JsonFields::toJson(text) },
        { "options", JsonFields::toJson(options) }, { "correctIndex", correctIndex },
        { "explanation", JsonFields::toJson(explanation) }, { "difficulty", JsonFields::toJson(difficulty) },
        { "marks", marks }, { "negativeMarks", negativeMarks } };
}

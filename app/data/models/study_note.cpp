/*
 * Converts a study note between its JSON forms and the struct. Both readers share decode, and
 * toJson writes all seven members, including those the source left out.
 */
#include "data/models/study_note.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
StudyNote decode(const Value& json)
{
    requireObject(json, QStringLiteral("note"));
    // Values go in declaration order. The first four must be present; keyPoints and content may be
    // missing, and a note without availableOffline counts as available.
    return { requireText(json, "id"), requireText(json, "subjectId"), requireText(json, "chapterId"),
        requireText(json, "title"), optionalTextList(json, "keyPoints"), optionalText(json, "content", {}),
        optionalBool(json, "availableOffline", true) };
}

} // namespace

StudyNote StudyNote::fromJson(const Json& json)
{
    return decode(json);
}

StudyNote StudyNote::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json StudyNote::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "subjectId", JsonFields::toJson(subjectId) },
        { "chapterId", JsonFields::toJson(chapterId) }, { "title", JsonFields::toJson(title) },
        { "keyPoints", JsonFields::toJson(keyPoints) }, { "content", JsonFields::toJson(content) },
        { "availableOffline", availableOffline } };
}

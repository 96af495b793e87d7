/*
 * Reads and writes chapter records. Both public readers run the same template, so a stored
 * document and the fast content view are held to the same rules, and the first field that breaks
 * them ends the read with a FormatError.
 */
#include "data/models/chapter.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
Chapter decode(const Value& json)
{
    requireObject(json, QStringLiteral("chapter"));
    // The values fill the struct in declaration order, so reordering its members means reordering
    // this list. A missing or null count gives 0, but a count written as 12.0 throws.
    return { requireText(json, "id"), requireText(json, "subjectId"), requireText(json, "name"),
        optionalInteger(json, "questionCount", 0), optionalText(json, "difficulty", QStringLiteral("Moderate")) };
}

} // namespace

Chapter Chapter::fromJson(const Json& json)
{
    return decode(json);
}

Chapter Chapter::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json Chapter::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "subjectId", JsonFields::toJson(subjectId) },
        { "name", JsonFields::toJson(name) }, { "questionCount", questionCount },
        { "difficulty", JsonFields::toJson(difficulty) } };
}

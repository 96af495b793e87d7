/*
 * Decodes a past paper from either JSON representation and writes it back, leaving the nested
 * sections to TestSection in both directions.
 */
#include "data/models/previous_paper.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
PreviousPaper decode(const Value& json)
{
    requireObject(json, QStringLiteral("paper"));
    // Braces evaluate left to right, so of several bad fields the first one listed is reported.
    // Only shift has a fallback, an empty text; listFrom picks the section reader that fits Value.
    return { requireText(json, "id"), requireText(json, "exam"), requireInteger(json, "year"),
        optionalText(json, "shift", {}), requireText(json, "title"), requireInteger(json, "durationMinutes"),
        TestSection::listFrom(json) };
}

} // namespace

PreviousPaper PreviousPaper::fromJson(const Json& json)
{
    return decode(json);
}

PreviousPaper PreviousPaper::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json PreviousPaper::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "exam", JsonFields::toJson(exam) }, { "year", year },
        { "shift", JsonFields::toJson(shift) }, { "title", JsonFields::toJson(title) },
        { "durationMinutes", durationMinutes }, { "sections", TestSection::listToJson(sections) } };
}

#include "data/models/previous_paper.h"

using namespace JsonFields;

PreviousPaper PreviousPaper::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("paper"));
    return { requireText(json, "id"), requireText(json, "exam"), requireInteger(json, "year"),
        optionalText(json, "shift", {}), requireText(json, "title"), requireInteger(json, "durationMinutes"),
        TestSection::listFromJson(json) };
}

Json PreviousPaper::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "exam", JsonFields::toJson(exam) }, { "year", year },
        { "shift", JsonFields::toJson(shift) }, { "title", JsonFields::toJson(title) },
        { "durationMinutes", durationMinutes }, { "sections", TestSection::listToJson(sections) } };
}

/*
 * Reads and writes formula records through one template for both JSON value types. Only the
 * description may be left out; a missing or null value in another field throws.
 */
#include "data/models/formula.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
Formula decode(const Value& json)
{
    requireObject(json, QStringLiteral("formula"));
    // The `{}` is an empty QString, so a formula without a description reads as one with empty
    // text.
    return { requireText(json, "id"), requireText(json, "subjectId"), requireText(json, "chapterName"),
        requireText(json, "title"), requireText(json, "expression"), optionalText(json, "description", {}) };
}

} // namespace

Formula Formula::fromJson(const Json& json)
{
    return decode(json);
}

Formula Formula::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json Formula::toJson() const
{
    // The description is always written, so a record read without one gains `"description": ""`.
    return { { "id", JsonFields::toJson(id) }, { "subjectId", JsonFields::toJson(subjectId) },
        { "chapterName", JsonFields::toJson(chapterName) }, { "title", JsonFields::toJson(title) },
        { "expression", JsonFields::toJson(expression) }, { "description", JsonFields::toJson(description) } };
}

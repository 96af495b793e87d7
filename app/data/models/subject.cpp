/*
 * Reads a subject through one decode shared by both readers and writes it back under the same
 * three keys.
 */
#include "data/models/subject.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
Subject decode(const Value& json)
{
    requireObject(json, QStringLiteral("subject"));
    // Only description may be missing; it is then empty, and toJson still writes its key.
    return { requireText(json, "id"), requireText(json, "name"), optionalText(json, "description", {}) };
}

} // namespace

Subject Subject::fromJson(const Json& json)
{
    return decode(json);
}

Subject Subject::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json Subject::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "name", JsonFields::toJson(name) },
        { "description", JsonFields::toJson(description) } };
}

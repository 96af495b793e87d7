/*
 * Reads and writes mock tests. The test's own fields are handled here, while TestSection converts
 * the list of sections in both directions, so a change to the section format belongs there.
 */
#include "data/models/mock_test.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
MockTest decode(const Value& json)
{
    requireObject(json, QStringLiteral("mock test"));
    // listFrom is given the whole test object, not the array of sections; the other values are
    // read by key as in the other records.
    return { requireText(json, "id"), requireText(json, "title"), requireText(json, "examType"),
        requireInteger(json, "durationMinutes"), TestSection::listFrom(json) };
}

} // namespace

MockTest MockTest::fromJson(const Json& json)
{
    return decode(json);
}

MockTest MockTest::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json MockTest::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "title", JsonFields::toJson(title) },
        { "examType", JsonFields::toJson(examType) }, { "durationMinutes", durationMinutes },
        { "sections", TestSection::listToJson(sections) } };
}

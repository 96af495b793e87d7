/*
 * Reads and writes college cut-off records. The template is instantiated once for nlohmann values
 * and once for the fast view, and the writer uses the same keys, so its output can be read back.
 */
#include "data/models/college_cutoff.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
CollegeCutoff decode(const Value& json)
{
    requireObject(json, QStringLiteral("college cut-off"));
    // Four of the five members are QStrings, so swapping two of them here would still compile and
    // mix up the fields. None has a fallback: a missing or null key throws.
    return { requireText(json, "institute"), requireText(json, "instituteType"), requireText(json, "branch"),
        requireText(json, "category"), requireInteger(json, "closingRank") };
}

} // namespace

CollegeCutoff CollegeCutoff::fromJson(const Json& json)
{
    return decode(json);
}

CollegeCutoff CollegeCutoff::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json CollegeCutoff::toJson() const
{
    return { { "institute", JsonFields::toJson(institute) }, { "instituteType", JsonFields::toJson(instituteType) },
        { "branch", JsonFields::toJson(branch) }, { "category", JsonFields::toJson(category) },
        { "closingRank", closingRank } };
}

/*
 * Reads and writes one row of the cut-off table; there are no fallbacks, so a row must bring all
 * five members.
 */
#include "data/models/rank_cutoff.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
RankCutoff decode(const Value& json)
{
    requireObject(json, QStringLiteral("rank cut-off"));
    // year, marks and approxRank share one type, so swapping two of them here would compile and
    // only misplace the numbers.
    return { requireInteger(json, "year"), requireText(json, "category"), requireInteger(json, "marks"),
        requireNumber(json, "percentile"), requireInteger(json, "approxRank") };
}

} // namespace

RankCutoff RankCutoff::fromJson(const Json& json)
{
    return decode(json);
}

RankCutoff RankCutoff::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json RankCutoff::toJson() const
{
    return { { "year", year }, { "category", JsonFields::toJson(category) }, { "marks", marks },
        { "percentile", percentile }, { "approxRank", approxRank } };
}

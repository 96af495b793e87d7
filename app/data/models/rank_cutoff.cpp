#include "data/models/rank_cutoff.h"

using namespace JsonFields;

RankCutoff RankCutoff::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("rank cut-off"));
    return { requireInteger(json, "year"), requireText(json, "category"), requireInteger(json, "marks"),
        requireNumber(json, "percentile"), requireInteger(json, "approxRank") };
}

Json RankCutoff::toJson() const
{
    return { { "year", year }, { "category", JsonFields::toJson(category) }, { "marks", marks },
        { "percentile", percentile }, { "approxRank", approxRank } };
}

#include "data/models/college_cutoff.h"

using namespace JsonFields;

CollegeCutoff CollegeCutoff::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("college cut-off"));
    return { requireText(json, "institute"), requireText(json, "instituteType"), requireText(json, "branch"),
        requireText(json, "category"), requireInteger(json, "closingRank") };
}

Json CollegeCutoff::toJson() const
{
    return { { "institute", JsonFields::toJson(institute) }, { "instituteType", JsonFields::toJson(instituteType) },
        { "branch", JsonFields::toJson(branch) }, { "category", JsonFields::toJson(category) },
        { "closingRank", closingRank } };
}

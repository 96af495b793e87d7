#include "data/models/leaderboard_entry.h"

using namespace JsonFields;

LeaderboardEntry LeaderboardEntry::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("leaderboard row"));
    return { requireInteger(json, "rank"), requireText(json, "name"), requireNumber(json, "score"),
        optionalBool(json, "isCurrentUser", false) };
}

Json LeaderboardEntry::toJson() const
{
    return { { "rank", rank }, { "name", JsonFields::toJson(name) }, { "score", score },
        { "isCurrentUser", isCurrentUser } };
}

/*
 * Reads and writes leaderboard rows, using one template for both JSON value types. A row without
 * the current-user flag belongs to somebody else; the other fields are required.
 */
#include "data/models/leaderboard_entry.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
LeaderboardEntry decode(const Value& json)
{
    requireObject(json, QStringLiteral("leaderboard row"));
    // The score may have a fraction, so 95 and 95.5 are both accepted, whereas the rank must be an
    // integer and 3.0 throws.
    return { requireInteger(json, "rank"), requireText(json, "name"), requireNumber(json, "score"),
        optionalBool(json, "isCurrentUser", false) };
}

} // namespace

LeaderboardEntry LeaderboardEntry::fromJson(const Json& json)
{
    return decode(json);
}

LeaderboardEntry LeaderboardEntry::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json LeaderboardEntry::toJson() const
{
    return { { "rank", rank }, { "name", JsonFields::toJson(name) }, { "score", score },
        { "isCurrentUser", isCurrentUser } };
}

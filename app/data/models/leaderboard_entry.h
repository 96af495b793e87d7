/*
 * One leaderboard row; `isCurrentUser` stays false unless the JSON says otherwise.
 */
#pragma once

#include "data/models/json_fields.h"

struct LeaderboardEntry {
    qint64 rank = 0;
    QString name;
    double score = 0.0;
    bool isCurrentUser = false;

    static LeaderboardEntry fromJson(const JsonFields::Json& json);
    static LeaderboardEntry fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

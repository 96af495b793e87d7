#pragma once

#include "data/models/leaderboard_entry.h"

#include <QString>
#include <vector>

// What the leaderboard needs to know of the learner's progress.
struct LearnerStanding {
    bool hasResults = false;
    QString displayName;
    double averageScore = 0.0;
};

// The shipped rows as stored while the learner has no results; otherwise the shipped rows and the
// learner's own "{name} (You)" row, highest score first (equal scores keep the shipped rows
// first) and ranked 1..n by place.
std::vector<LeaderboardEntry> mergeWithUser(const std::vector<LeaderboardEntry>& entries, const LearnerStanding& learner);

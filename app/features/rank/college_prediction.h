#pragma once

#include "data/models/college_cutoff.h"

#include <optional>
#include <vector>

// The rank a student typed: a whole decimal number above zero, white space around it allowed.
// "4,500", "4500.0", 0 and negatives are no rank.
std::optional<qint64> parseRank(const QString& text);

// The options of `category` that `rank` still reaches (closing rank at or beyond it), the most
// sought-after first.
std::vector<CollegeCutoff> predictColleges(
    const std::vector<CollegeCutoff>& cutoffs, qint64 rank, const QString& category);

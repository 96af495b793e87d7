#pragma once

#include "data/models/test_result.h"

#include <QHash>
#include <QString>
#include <vector>

// The score of the most recent attempt at each test id: the first met in results kept newest
// first. The latest counts, not the best.
QHash<QString, double> latestScores(const std::vector<TestResult>& newestFirst);

#pragma once

#include "data/models/rank_cutoff.h"

#include <QCoroTask>
#include <vector>

class JeeRepository;

struct RankEstimate {
    double percentile = 0.0;
    qint64 rank = 0;
};

// Marks out of 300 to a percentile and an All India Rank, interpolated linearly between the
// reference rows of one category and year.
class RankEstimator {
public:
    explicit RankEstimator(JeeRepository& repository);

    // Fails when the reference file cannot be read.
    QCoro::Task<RankEstimate> estimate(double marks, QString category = QStringLiteral("General"));

    static RankEstimate estimateFrom(const std::vector<RankCutoff>& rows, double marks, const QString& category);

private:
    JeeRepository& m_repository;
};

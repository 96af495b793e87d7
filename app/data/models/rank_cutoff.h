/*
 * Value record for one cut-off row, convertible to and from JSON, in which percentile is the only
 * fractional figure.
 */
#pragma once

#include "data/models/json_fields.h"

// One reference point of the marks-to-percentile-to-rank table.
struct RankCutoff {
    qint64 year = 0;
    QString category;
    qint64 marks = 0;
    double percentile = 0.0;
    qint64 approxRank = 0;

    static RankCutoff fromJson(const JsonFields::Json& json);
    static RankCutoff fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

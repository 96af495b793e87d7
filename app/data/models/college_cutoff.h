/*
 * The closing rank for one combination of institute, branch and category; reading requires all
 * five keys.
 */
#pragma once

#include "data/models/json_fields.h"

struct CollegeCutoff {
    QString institute;
    QString instituteType;
    QString branch;
    QString category;
    qint64 closingRank = 0;

    static CollegeCutoff fromJson(const JsonFields::Json& json);
    static CollegeCutoff fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

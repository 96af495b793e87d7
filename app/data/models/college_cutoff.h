#pragma once

#include "data/models/json_fields.h"

struct CollegeCutoff {
    QString institute;
    QString instituteType;
    QString branch;
    QString category;
    qint64 closingRank = 0;

    static CollegeCutoff fromJson(const JsonFields::Json& json);
    JsonFields::Json toJson() const;
};

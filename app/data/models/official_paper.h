#pragma once

#include "data/models/json_fields.h"

struct OfficialPaper {
    QString id;
    QString exam;
    QString session;
    QString label;
    QString docType;
    QString fileName;

    // The document on the download service; the file name is joined as stored, without escaping.
    QString url() const;

    static OfficialPaper fromJson(const JsonFields::Json& json);
    static OfficialPaper fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

#pragma once

#include "data/models/json_fields.h"

struct Formula {
    QString id;
    QString subjectId;
    QString chapterName; // formulas name their chapter, they do not use its id
    QString title;
    QString expression;
    QString description;

    static Formula fromJson(const JsonFields::Json& json);
    static Formula fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

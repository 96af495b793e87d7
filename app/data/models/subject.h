/*
 * Plain subject record: id and name must be in the JSON, description may be left out.
 */
#pragma once

#include "data/models/json_fields.h"

struct Subject {
    QString id;
    QString name;
    QString description;

    static Subject fromJson(const JsonFields::Json& json);
    static Subject fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

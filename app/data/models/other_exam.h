/*
 * Plain record of an exam: five texts that a JSON value must supply and that toJson writes back.
 */
#pragma once

#include "data/models/json_fields.h"

struct OtherExam {
    QString id;
    QString shortName;
    QString fullName;
    QString description;
    QString conductingBody;

    static OtherExam fromJson(const JsonFields::Json& json);
    static OtherExam fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

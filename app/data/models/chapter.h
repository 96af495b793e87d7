/*
 * A chapter, tied to its subject by `subjectId`; the initial values equal the fallbacks used for
 * absent optional keys.
 */
#pragma once

#include "data/models/json_fields.h"

struct Chapter {
    QString id;
    QString subjectId;
    QString name;
    qint64 questionCount = 0;
    QString difficulty = QStringLiteral("Moderate");

    static Chapter fromJson(const JsonFields::Json& json);
    static Chapter fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

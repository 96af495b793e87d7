/*
 * Plain question record with its answer options and marks, readable from both JSON
 * representations.
 */
#pragma once

#include "data/models/json_fields.h"

struct Question {
    QString id;
    QString subjectId;
    QString chapterId;
    QString text;
    QStringList options;
    qint64 correctIndex = 0;
    QString explanation;
    /* This and the two initialisers below serve a Question built in code; decode passes its own
       values. */
    QString difficulty = QStringLiteral("Moderate");
    double marks = 4.0;
    double negativeMarks = 1.0;

    static Question fromJson(const JsonFields::Json& json);
    static Question fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

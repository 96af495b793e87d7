/*
 * Plain note record, tied to its subject and chapter by their ids.
 */
#pragma once

#include "data/models/json_fields.h"

struct StudyNote {
    QString id;
    QString subjectId;
    QString chapterId;
    QString title;
    QStringList keyPoints;
    QString content;
    /* decode uses the same fallback; change both together. */
    bool availableOffline = true;

    static StudyNote fromJson(const JsonFields::Json& json);
    static StudyNote fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

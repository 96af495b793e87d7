/*
 * One day of the crash course: its number, its focus and its tasks in list order.
 */
#pragma once

#include "data/models/json_fields.h"

struct CrashCourseDay {
    qint64 day = 0;
    QString title;
    QString subjectFocus;
    QStringList tasks;

    static CrashCourseDay fromJson(const JsonFields::Json& json);
    static CrashCourseDay fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

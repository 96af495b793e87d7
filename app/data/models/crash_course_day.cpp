#include "data/models/crash_course_day.h"

using namespace JsonFields;

CrashCourseDay CrashCourseDay::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("crash-course day"));
    return { requireInteger(json, "day"), requireText(json, "title"), requireText(json, "subjectFocus"),
        requireTextList(json, "tasks") };
}

Json CrashCourseDay::toJson() const
{
    return { { "day", day }, { "title", JsonFields::toJson(title) },
        { "subjectFocus", JsonFields::toJson(subjectFocus) }, { "tasks", JsonFields::toJson(tasks) } };
}

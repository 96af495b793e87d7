/*
 * Reads and writes the days of the crash course, with one template behind both readers. Every key
 * is required, and the tasks keep their order in both directions.
 */
#include "data/models/crash_course_day.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
CrashCourseDay decode(const Value& json)
{
    requireObject(json, QStringLiteral("crash-course day"));
    // An empty `tasks` list is accepted, but a missing one throws, as does a list with a single
    // element that is not text.
    return { requireInteger(json, "day"), requireText(json, "title"), requireText(json, "subjectFocus"),
        requireTextList(json, "tasks") };
}

} // namespace

CrashCourseDay CrashCourseDay::fromJson(const Json& json)
{
    return decode(json);
}

CrashCourseDay CrashCourseDay::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json CrashCourseDay::toJson() const
{
    return { { "day", day }, { "title", JsonFields::toJson(title) },
        { "subjectFocus", JsonFields::toJson(subjectFocus) }, { "tasks", JsonFields::toJson(tasks) } };
}

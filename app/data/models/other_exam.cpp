/*
 * Turns one exam record into an OtherExam and back. Both public readers hand their value to the
 * same decode template, and toJson writes the keys that decode asks for.
 */
#include "data/models/other_exam.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
OtherExam decode(const Value& json)
{
    requireObject(json, QStringLiteral("exam"));
    // Positional, so the order must match the struct's declaration; all five are QString and a
    // swap would compile unnoticed.
    return { requireText(json, "id"), requireText(json, "shortName"), requireText(json, "fullName"),
        requireText(json, "description"), requireText(json, "conductingBody") };
}

} // namespace

OtherExam OtherExam::fromJson(const Json& json)
{
    return decode(json);
}

OtherExam OtherExam::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json OtherExam::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "shortName", JsonFields::toJson(shortName) },
        { "fullName", JsonFields::toJson(fullName) }, { "description", JsonFields::toJson(description) },
        { "conductingBody", JsonFields::toJson(conductingBody) } };
}

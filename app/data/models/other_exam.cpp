#include "data/models/other_exam.h"

using namespace JsonFields;

OtherExam OtherExam::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("exam"));
    return { requireText(json, "id"), requireText(json, "shortName"), requireText(json, "fullName"),
        requireText(json, "description"), requireText(json, "conductingBody") };
}

Json OtherExam::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "shortName", JsonFields::toJson(shortName) },
        { "fullName", JsonFields::toJson(fullName) }, { "description", JsonFields::toJson(description) },
        { "conductingBody", JsonFields::toJson(conductingBody) } };
}

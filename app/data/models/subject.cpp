#include "data/models/subject.h"

using namespace JsonFields;

Subject Subject::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("subject"));
    return { requireText(json, "id"), requireText(json, "name"), optionalText(json, "description", {}) };
}

Json Subject::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "name", JsonFields::toJson(name) },
        { "description", JsonFields::toJson(description) } };
}

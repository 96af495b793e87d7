#include "data/models/chapter.h"

using namespace JsonFields;

Chapter Chapter::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("chapter"));
    return { requireText(json, "id"), requireText(json, "subjectId"), requireText(json, "name"),
        optionalInteger(json, "questionCount", 0), optionalText(json, "difficulty", QStringLiteral("Moderate")) };
}

Json Chapter::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "subjectId", JsonFields::toJson(subjectId) },
        { "name", JsonFields::toJson(name) }, { "questionCount", questionCount },
        { "difficulty", JsonFields::toJson(difficulty) } };
}

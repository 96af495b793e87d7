#include "data/models/formula.h"

using namespace JsonFields;

Formula Formula::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("formula"));
    return { requireText(json, "id"), requireText(json, "subjectId"), requireText(json, "chapterName"),
        requireText(json, "title"), requireText(json, "expression"), optionalText(json, "description", {}) };
}

Json Formula::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "subjectId", JsonFields::toJson(subjectId) },
        { "chapterName", JsonFields::toJson(chapterName) }, { "title", JsonFields::toJson(title) },
        { "expression", JsonFields::toJson(expression) }, { "description", JsonFields::toJson(description) } };
}

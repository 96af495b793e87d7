#include "data/models/study_note.h"

using namespace JsonFields;

StudyNote StudyNote::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("note"));
    return { requireText(json, "id"), requireText(json, "subjectId"), requireText(json, "chapterId"),
        requireText(json, "title"), optionalTextList(json, "keyPoints"), optionalText(json, "content", {}),
        optionalBool(json, "availableOffline", true) };
}

Json StudyNote::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "subjectId", JsonFields::toJson(subjectId) },
        { "chapterId", JsonFields::toJson(chapterId) }, { "title", JsonFields::toJson(title) },
        { "keyPoints", JsonFields::toJson(keyPoints) }, { "content", JsonFields::toJson(content) },
        { "availableOffline", availableOffline } };
}

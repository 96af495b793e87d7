#include "data/models/mock_test.h"

using namespace JsonFields;

MockTest MockTest::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("mock test"));
    return { requireText(json, "id"), requireText(json, "title"), requireText(json, "examType"),
        requireInteger(json, "durationMinutes"), TestSection::listFromJson(json) };
}

Json MockTest::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "title", JsonFields::toJson(title) },
        { "examType", JsonFields::toJson(examType) }, { "durationMinutes", durationMinutes },
        { "sections", TestSection::listToJson(sections) } };
}

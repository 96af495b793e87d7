#include "data/models/test_section.h"

using namespace JsonFields;

TestSection TestSection::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("section"));
    return { requireText(json, "subjectId"), requireText(json, "subjectName"), requireTextList(json, "questionIds") };
}

Json TestSection::toJson() const
{
    return { { "subjectId", JsonFields::toJson(subjectId) }, { "subjectName", JsonFields::toJson(subjectName) },
        { "questionIds", JsonFields::toJson(questionIds) } };
}

std::vector<TestSection> TestSection::listFromJson(const Json& object)
{
    const Json& array = requireArray(object, "sections");
    std::vector<TestSection> sections;
    sections.reserve(array.size());
    for (const Json& element : array) {
        try {
            sections.push_back(fromJson(element));
        } catch (const FormatError& error) {
            throw FormatError(QStringLiteral("\"sections\": %1").arg(error.message()));
        }
    }
    return sections;
}

Json TestSection::listToJson(const std::vector<TestSection>& sections)
{
    Json array = Json::array();
    for (const TestSection& section : sections)
        array.push_back(section.toJson());
    return array;
}

qint64 TestSection::totalQuestions(const std::vector<TestSection>& sections)
{
    qint64 total = 0;
    for (const TestSection& section : sections)
        total += section.questionIds.size();
    return total;
}

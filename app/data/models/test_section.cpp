/*
 * Reads and writes test sections, singly and as the "sections" list of a larger record. Both list
 * readers go through sectionsOf, which applies decode to each element, so listed and single
 * sections obey the same rules. PreviousPaper reaches them through listFrom, which chooses the
 * reader by value type.
 */
#include "data/models/test_section.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
TestSection decode(const Value& json)
{
    requireObject(json, QStringLiteral("section"));
    return { requireText(json, "subjectId"), requireText(json, "subjectName"), requireTextList(json, "questionIds") };
}

// Expects the object that holds "sections", not the array itself. One bad element fails the whole
// list instead of being dropped.
template <typename Value>
std::vector<TestSection> sectionsOf(const Value& object)
{
    const auto& array = requireArray(object, "sections");
    std::vector<TestSection> sections;
    sections.reserve(elementsOf(array).size());
    for (const auto& element : elementsOf(array)) {
        try {
            sections.push_back(decode(element));
        } catch (const FormatError& error) {
            // Puts the list's key in front of the element's message, so the error tells where the
            // bad section was.
            throw FormatError(QStringLiteral("\"sections\": %1").arg(error.message()));
        }
    }
    return sections;
}

} // namespace

TestSection TestSection::fromJson(const Json& json)
{
    return decode(json);
}

TestSection TestSection::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json TestSection::toJson() const
{
    return { { "subjectId", JsonFields::toJson(subjectId) }, { "subjectName", JsonFields::toJson(subjectName) },
        { "questionIds", JsonFields::toJson(questionIds) } };
}

std::vector<TestSection> TestSection::listFromJson(const Json& object)
{
    return sectionsOf(object);
}

std::vector<TestSection> TestSection::listFromSimdjson(const SimdjsonValue& object)
{
    return sectionsOf(object);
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
    // Sections of 25 and 30 ids give 55; an empty list gives 0.
    qint64 total = 0;
    for (const TestSection& section : sections)
        total += section.questionIds.size();
    return total;
}

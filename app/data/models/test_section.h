#pragma once

#include "data/models/json_fields.h"

#include <vector>

// One subject's block of questions inside a mock test or a paper.
struct TestSection {
    QString subjectId;
    QString subjectName;
    QStringList questionIds;

    static TestSection fromJson(const JsonFields::Json& json);
    static TestSection fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;

    static std::vector<TestSection> listFromJson(const JsonFields::Json& object);
    static std::vector<TestSection> listFromSimdjson(const JsonFields::SimdjsonValue& object);
    // For the records that hold sections and read both kinds of value.
    template <typename Value>
    static std::vector<TestSection> listFrom(const Value& object)
    {
        if constexpr (std::is_same_v<Value, JsonFields::Json>)
            return listFromJson(object);
        else
            return listFromSimdjson(object);
    }
    static JsonFields::Json listToJson(const std::vector<TestSection>& sections);
    // Ids of every section in order, duplicates counted.
    static qint64 totalQuestions(const std::vector<TestSection>& sections);
};

#pragma once

#include "data/models/json_fields.h"

#include <vector>

// One subject's block of questions inside a mock test or a paper.
struct TestSection {
    QString subjectId;
    QString subjectName;
    QStringList questionIds;

    static TestSection fromJson(const JsonFields::Json& json);
    JsonFields::Json toJson() const;

    static std::vector<TestSection> listFromJson(const JsonFields::Json& object);
    static JsonFields::Json listToJson(const std::vector<TestSection>& sections);
    // Ids of every section in order, duplicates counted.
    static qint64 totalQuestions(const std::vector<TestSection>& sections);
};

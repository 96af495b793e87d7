#pragma once

#include "data/models/test_section.h"

// A full-length mock test; weekly tests use the same record.
struct MockTest {
    QString id;
    QString title;
    QString examType;
    qint64 durationMinutes = 0;
    std::vector<TestSection> sections;

    qint64 totalQuestions() const { return TestSection::totalQuestions(sections); }

    static MockTest fromJson(const JsonFields::Json& json);
    static MockTest fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

/*
 * Holds one paper and its sections by value, with the JSON conversions.
 */
#pragma once

#include "data/models/test_section.h"

struct PreviousPaper {
    QString id;
    QString exam;
    qint64 year = 0;
    QString shift;
    QString title;
    qint64 durationMinutes = 0;
    std::vector<TestSection> sections;

    /* Summed on each call, so it cannot fall out of step with sections. */
    qint64 totalQuestions() const { return TestSection::totalQuestions(sections); }

    static PreviousPaper fromJson(const JsonFields::Json& json);
    static PreviousPaper fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

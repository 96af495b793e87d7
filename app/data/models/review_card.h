#pragma once

#include "data/models/json_fields.h"

#include <QDate>
#include <QMap>
#include <QString>

// Where one question of the error log stands in its spaced review: how many times in a row it
// was answered correctly, the last gap in days, its ease and the day it is next due.
struct ReviewCard {
    static constexpr double initialEasiness = 2.5;

    int repetitions = 0;
    int intervalDays = 0;
    double easiness = initialEasiness;
    QDate due;

    friend bool operator==(const ReviewCard&, const ReviewCard&) = default;

    // {"repetitions":1,"interval":6,"easiness":2.5,"due":"2026-03-14"}; throws
    // JsonFields::FormatError on a missing member, a wrong kind or a date that is not ISO 8601.
    static ReviewCard fromJson(const JsonFields::Json& json);
    JsonFields::Json toJson() const;
};

// Question id → its card.
using ReviewSchedule = QMap<QString, ReviewCard>;

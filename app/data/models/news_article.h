/*
 * A news article whose date is held as a point in time, not as the text it was read from.
 */
#pragma once

#include "data/models/iso_date_time.h"
#include "data/models/json_fields.h"

struct NewsArticle {
    QString id;
    QString title;
    QString summary;
    QString content;
    PreciseDateTime date;
    QString category;

    static NewsArticle fromJson(const JsonFields::Json& json);
    static NewsArticle fromSimdjson(const JsonFields::SimdjsonValue& json);
    JsonFields::Json toJson() const;
};

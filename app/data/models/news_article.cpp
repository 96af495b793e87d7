/*
 * Reads and writes news articles with one template for both JSON value types. Unlike a plain text
 * field, the date is parsed while reading, so an article with an unusable date is rejected at
 * once.
 */
#include "data/models/news_article.h"

#include "data/models/simdjson_value.h"

using namespace JsonFields;

namespace {

// One description of the fields serves both readers.
template <typename Value>
NewsArticle decode(const Value& json)
{
    requireObject(json, QStringLiteral("news article"));
    // The two empty braces hold the places of `date` and `category`, which are filled in below
    // once the date has been parsed.
    NewsArticle article { requireText(json, "id"), requireText(json, "title"), requireText(json, "summary"),
        requireText(json, "content"), {}, {} };
    const QString dateText = requireText(json, "date");
    const auto date = parseIsoDateTime(dateText);
    if (!date)
        throw FormatError(QStringLiteral("\"date\": not an ISO 8601 date: %1").arg(dateText));
    article.date = *date;
    article.category = requireText(json, "category");
    return article;
}

} // namespace

NewsArticle NewsArticle::fromJson(const Json& json)
{
    return decode(json);
}

NewsArticle NewsArticle::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json NewsArticle::toJson() const
{
    // The date is written in normal form, not as it was read: "2026-03-01T10:00:00+05:30" comes
    // back as "2026-03-01T04:30:00.000Z", the same instant.
    return { { "id", JsonFields::toJson(id) }, { "title", JsonFields::toJson(title) },
        { "summary", JsonFields::toJson(summary) }, { "content", JsonFields::toJson(content) },
        { "date", JsonFields::toJson(formatIsoDateTime(date)) }, { "category", JsonFields::toJson(category) } };
}

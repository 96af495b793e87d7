#include "data/models/news_article.h"

using namespace JsonFields;

NewsArticle NewsArticle::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("news article"));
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

Json NewsArticle::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "title", JsonFields::toJson(title) },
        { "summary", JsonFields::toJson(summary) }, { "content", JsonFields::toJson(content) },
        { "date", JsonFields::toJson(formatIsoDateTime(date)) }, { "category", JsonFields::toJson(category) } };
}

/*
 * Takes an article over by move and writes its date in the long form.
 */
#include "features/news/news_article_view.h"

#include "features/news/news_dates.h"

NewsArticleView::NewsArticleView(NewsArticle article)
    : m_article(std::move(article))
{
}

QString NewsArticleView::longDate() const
{
    return NewsDates::longDate(m_article.date.dateTime);
}

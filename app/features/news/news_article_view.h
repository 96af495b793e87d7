/*
 * Wraps a news article as a QML value type whose properties are read-only and fixed for the life
 * of the value.
 */
#pragma once

#include "data/models/news_article.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

// One article as its detail page shows it; the list hands it over whole.
class NewsArticleView {
    Q_GADGET
    QML_VALUE_TYPE(newsArticleView)
    Q_PROPERTY(QString category READ category CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QString longDate READ longDate CONSTANT)
    Q_PROPERTY(QString content READ content CONSTANT)

public:
    // Lets the meta-object system create an empty value before a real one is assigned.
    NewsArticleView() = default;
    explicit NewsArticleView(NewsArticle article);

    QString category() const { return m_article.category; }
    QString title() const { return m_article.title; }
    QString longDate() const;
    QString content() const { return m_article.content; }

private:
    NewsArticle m_article;
};

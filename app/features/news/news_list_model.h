#pragma once

#include "core/utils/load_state.h"
#include "data/models/news_article.h"
#include "data/repositories/jee_repository.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

// The news page's cards in the order the content bank gives them (newest first), and their load.
class NewsListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)

public:
    enum Role {
        ArticleIdRole = Qt::UserRole + 1,
        CategoryRole,
        TitleRole,
        SummaryRole,
        ShortDateRole, // "Jan 5, 2026"
        ArticleRole,   // the NewsArticleView its detail page shows
    };

    explicit NewsListModel(QObject* parent = nullptr);
    explicit NewsListModel(JeeRepository& repository, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    LoadState* loadState() { return &m_load; }

    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

private:
    void setArticles(SharedList<NewsArticle> articles);

    JeeRepository& m_repository;
    LoadState m_load;
    SharedList<NewsArticle> m_articles;
};

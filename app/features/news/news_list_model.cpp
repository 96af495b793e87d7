/*
 * Feeds the news cards to a QML list from one shared article list. runLoad() starts load(), which
 * passes the repository's task to loadInto(); its callback replaces the whole list through
 * setArticles(), and data() then reads rows straight from it.
 */
#include "features/news/news_list_model.h"

#include "core/di/service_locator.h"
#include "core/utils/detached_task.h"
#include "core/utils/load_into.h"
#include "features/news/news_article_view.h"
#include "features/news/news_dates.h"

NewsListModel::NewsListModel(QObject* parent)
    : NewsListModel(ServiceLocator::jeeRepository(), parent)
{
}

NewsListModel::NewsListModel(JeeRepository& repository, QObject* parent)
    : QAbstractListModel(parent)
    , m_repository(repository)
{
}

int NewsListModel::rowCount(const QModelIndex& parent) const
{
    // The list is null until the first load delivers, which counts as no rows.
    return parent.isValid() || !m_articles ? 0 : int(m_articles->size());
}

QVariant NewsListModel::data(const QModelIndex& index, int role) const
{
    // Also covers the null list: with no rows no index is valid, so the dereference below isn't
    // reached.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const NewsArticle& article = (*m_articles)[std::size_t(index.row())];
    switch (role) {
    case ArticleIdRole:
        return article.id;
    case CategoryRole:
        return article.category;
    case TitleRole:
        return article.title;
    case SummaryRole:
        return article.summary;
    case ShortDateRole:
        return NewsDates::shortDate(article.date.dateTime);
    case ArticleRole:
        // The view holds its own article, so a detail page keeps its content when a later load
        // replaces the list.
        return QVariant::fromValue(NewsArticleView(article));
    default:
        return {};
    }
}

QHash<int, QByteArray> NewsListModel::roleNames() const
{
    return {
        { ArticleIdRole, "articleId" },
        { CategoryRole, "category" },
        { TitleRole, "title" },
        { SummaryRole, "summary" },
        { ShortDateRole, "shortDate" },
        { ArticleRole, "article" },
    };
}

void NewsListModel::runLoad()
{
    runDetached(load(), "Loading the news");
}

QCoro::Task<void> NewsListModel::load()
{
    return loadInto(this, m_load, m_repository.getNews(), [this](SharedList<NewsArticle> articles) {
        setArticles(std::move(articles));
    });
}

void NewsListModel::setArticles(SharedList<NewsArticle> articles)
{
    // Views drop their indexes on a reset, so the list must be swapped between the two calls.
    beginResetModel();
    m_articles = std::move(articles);
    endResetModel();
}

#pragma once

#include "core/selftest/page_tour.h"
#include "data/models/chapter.h"
#include "data/models/news_article.h"
#include "data/models/question.h"

#include <QCoroTask>
#include <QVariantMap>
#include <vector>

class JeeRepository;

// The properties each page of the tour is opened with, from the real content bank: a chapter,
// an article, and one question of each subject for a quiz and its result.
class TourProperties {
public:
    // Throws as the repository does when the content cannot be read, or when it lacks a chapter,
    // an article or a question.
    static QCoro::Task<TourProperties> load(JeeRepository& content, QString email);

    // What `stop`'s page is opened with. A quiz or a result is made afresh for each visit and
    // belongs to QML, which closes and releases it with its page.
    QVariantMap of(const PageTour::Stop& stop) const;

private:
    QVariantMap quizResult() const;

    QString m_email;
    Chapter m_chapter;
    NewsArticle m_article;
    std::vector<Question> m_questions;
};

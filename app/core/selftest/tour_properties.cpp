/*
 * Reads a small sample of the content bank once and builds from it the properties each page is
 * opened with. load() is the way to a filled object, and of() then picks the properties by what a
 * stop needs. The quiz session and the quiz result use the same questions, title and length, and
 * both are made anew on every call.
 */
#include "core/selftest/tour_properties.h"

#include "data/repositories/jee_repository.h"
#include "features/news/news_article_view.h"
#include "features/quizengine/question_times.h"
#include "features/quizengine/quiz_result_model.h"
#include "features/quizengine/quiz_session_model.h"

#include <QDateTime>
#include <QJSEngine>
#include <stdexcept>

namespace {

const QString quizId = QStringLiteral("self-test");
const QString quizTitle = QStringLiteral("Self-test quiz");
constexpr qint64 quizSeconds = 600;

// Checks for a missing or empty list before front() is used. `what` completes the message, as in
// "The content bank has no chapter", which the self-test prints as the failure of its Content
// step.
template <typename Record>
const Record& firstOf(const SharedList<Record>& list, const char* what)
{
    if (!list || list->empty())
        throw std::runtime_error(std::string("The content bank has no ") + what);
    return list->front();
}

} // namespace

QCoro::Task<TourProperties> TourProperties::load(JeeRepository& content, QString email)
{
    TourProperties properties;
    properties.m_email = std::move(email);
    const SharedList<Chapter> chapters = co_await content.getChapters();
    properties.m_chapter = firstOf(chapters, "chapter");
    const SharedList<NewsArticle> news = co_await content.getNews();
    properties.m_article = firstOf(news, "news article");
    // One question of each subject, so that the result shows its chart of subjects.
    const SharedList<Subject> subjects = co_await content.getSubjects();
    for (const Subject& subject : *subjects) {
        const SharedList<Question> questions = co_await content.getQuestions(subject.id);
        // A subject without questions throws here instead of being left out, so gaps in the bank
        // show up as a failure.
        properties.m_questions.push_back(firstOf(questions, "question in a subject"));
    }
    co_return properties;
}

QVariantMap TourProperties::of(const PageTour::Stop& stop) const
{
    using PageTour::Needs;
    // There is no default case, so a compiler that checks enum switches can point here when a new
    // need is added.
    switch (stop.needs) {
    case Needs::Nothing:
        return {};
    case Needs::Email:
        return { { QStringLiteral("email"), m_email }, { QStringLiteral("emailSent"), true } };
    case Needs::Chapter:
        return { { QStringLiteral("chapter"), QVariant::fromValue(m_chapter) } };
    case Needs::Article:
        return { { QStringLiteral("article"), QVariant::fromValue(NewsArticleView(m_article)) } };
    case Needs::QuizSession:
        return { { QStringLiteral("session"),
            QVariant::fromValue(QuizSessionModel::open(QuizConfig { quizId, quizTitle, m_questions, quizSeconds })) } };
    case Needs::QuizResult:
        return quizResult();
    }
    return {};
}

// The first question answered right, the second wrong, the rest left, scored as a quiz scores,
// each question timed so that the result page shows its time figures.
QVariantMap TourProperties::quizResult() const
{
    QuizFigures::Answers answers(m_questions.size());
    if (!m_questions.empty())
        answers[0] = int(m_questions[0].correctIndex);
    // Picks an option that is certain to be wrong: a correct index of 0 gives 1, and any other
    // gives 0.
    if (m_questions.size() > 1)
        answers[1] = m_questions[1].correctIndex == 0 ? 1 : 0;
    const QuizFigures::Score score = QuizFigures::score(m_questions, answers);
    TestResult result = QuizFigures::resultOf(quizId, quizTitle, QDateTime::currentDateTime(), score, quizSeconds / 2);
    std::vector<qint64> seconds;
    // Gives the questions 20, 35, 50 and so on seconds, so that no two times are equal.
    for (std::size_t i = 0; i < m_questions.size(); ++i)
        seconds.push_back(qint64(20 + 15 * i));
    result.questionSeconds = QuestionTimes::byQuestionId(m_questions, seconds);
    auto* model = new QuizResultModel(result, m_questions, answers);
    // An object handed over inside a variant is not collected by the engine on its own. With this
    // ownership and no parent, it is freed once QML no longer refers to it.
    QJSEngine::setObjectOwnership(model, QJSEngine::JavaScriptOwnership);
    return { { QStringLiteral("result"), QVariant::fromValue(model) } };
}

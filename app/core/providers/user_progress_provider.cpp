#include "core/providers/user_progress_provider.h"

#include "core/di/service_locator.h"
#include "core/utils/detached_task.h"
#include "data/repositories/user_progress_repository.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <numeric>

UserProgressProvider::UserProgressProvider(UserProgressRepository& repository, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
{
}

UserProgressProvider* UserProgressProvider::instance()
{
    static UserProgressProvider* provider = [] {
        auto* created = new UserProgressProvider(ServiceLocator::userProgressRepository(), QCoreApplication::instance());
        runDetached(created->load(), "Loading the progress");
        return created;
    }();
    return provider;
}

UserProgressProvider* UserProgressProvider::create(QQmlEngine*, QJSEngine*)
{
    UserProgressProvider* provider = instance();
    QJSEngine::setObjectOwnership(provider, QJSEngine::CppOwnership);
    return provider;
}

double UserProgressProvider::averageScore() const
{
    if (m_testResults.empty())
        return 0.0;
    const double sum = std::accumulate(m_testResults.begin(), m_testResults.end(), 0.0,
        [](double total, const TestResult& result) { return total + result.score; });
    return sum / double(m_testResults.size());
}

QVariantList UserProgressProvider::crashCourseDoneDaysForQml() const
{
    QVariantList days;
    for (int day : m_crashCourseDoneDays)
        days.append(day);
    return days;
}

QCoro::Task<void> UserProgressProvider::load()
{
    if (!m_loadOperation)
        m_loadOperation.emplace(doLoad());
    co_await *m_loadOperation;
}

QCoro::Task<void> UserProgressProvider::doLoad()
{
    // One read after another, each value in place as soon as it is read; the notification
    // comes once at the end, also when a read failed.
    try {
        m_displayName = co_await m_repository.getDisplayName();
        m_crashCourseDoneDays = co_await m_repository.getCrashCourseDoneDays();
        m_bookmarkedQuestionIds = co_await m_repository.getBookmarkedQuestionIds();
        m_favoriteFormulaIds = co_await m_repository.getFavoriteFormulaIds();
        m_errorLogQuestionIds = co_await m_repository.getErrorLogQuestionIds();
        m_revisedChapterIds = co_await m_repository.getRevisedChapterIds();
        m_testResults = co_await m_repository.getTestResults();
    } catch (...) {
        notifyAll();
        throw;
    }
    notifyAll();
}

void UserProgressProvider::notifyTestResults()
{
    emit testResultsChanged();
    emit averageScoreChanged();
    emit testResultCountChanged();
}

void UserProgressProvider::notifyCrashCourseDays()
{
    emit crashCourseDoneDaysChanged();
    emit streakDaysChanged();
}

void UserProgressProvider::notifyAll()
{
    emit displayNameChanged();
    notifyCrashCourseDays();
    emit bookmarkedQuestionIdsChanged();
    emit favoriteFormulaIdsChanged();
    emit errorLogQuestionIdsChanged();
    emit revisedChapterIdsChanged();
    notifyTestResults();
}

QCoro::Task<void> UserProgressProvider::setDisplayName(QString name)
{
    co_await load();
    m_displayName = name;
    emit displayNameChanged();
    co_await m_repository.setDisplayName(name);
}

QCoro::Task<void> UserProgressProvider::addTestResult(TestResult result)
{
    emit testResultAboutToBeAdded();
    m_testResults.insert(m_testResults.begin(), result);
    emit testResultAdded();
    notifyTestResults();
    co_await m_repository.saveTestResult(std::move(result));
}

QCoro::Task<void> UserProgressProvider::addErrorLogQuestions(QStringList questionIds)
{
    if (questionIds.isEmpty())
        co_return;
    for (const QString& id : questionIds) {
        if (!m_errorLogQuestionIds.contains(id))
            m_errorLogQuestionIds.append(id);
    }
    emit errorLogQuestionIdsChanged();
    co_await m_repository.addErrorLogQuestions(std::move(questionIds));
}

QCoro::Task<void> UserProgressProvider::removeErrorLogQuestion(QString questionId)
{
    m_errorLogQuestionIds.removeOne(questionId);
    emit errorLogQuestionIdsChanged();
    co_await m_repository.removeErrorLogQuestion(std::move(questionId));
}

QCoro::Task<void> UserProgressProvider::toggleBookmark(QString questionId)
{
    if (!m_bookmarkedQuestionIds.removeOne(questionId))
        m_bookmarkedQuestionIds.append(questionId);
    emit bookmarkedQuestionIdsChanged();
    co_await m_repository.toggleBookmark(std::move(questionId));
}

QCoro::Task<void> UserProgressProvider::toggleFavoriteFormula(QString formulaId)
{
    if (!m_favoriteFormulaIds.removeOne(formulaId))
        m_favoriteFormulaIds.append(formulaId);
    emit favoriteFormulaIdsChanged();
    co_await m_repository.toggleFavoriteFormula(std::move(formulaId));
}

QCoro::Task<void> UserProgressProvider::setChapterRevised(QString chapterId, bool revised)
{
    if (revised && !m_revisedChapterIds.contains(chapterId))
        m_revisedChapterIds.append(chapterId);
    if (!revised)
        m_revisedChapterIds.removeOne(chapterId);
    emit revisedChapterIdsChanged();
    co_await m_repository.setChapterRevised(std::move(chapterId), revised);
}

QCoro::Task<void> UserProgressProvider::toggleCrashCourseDay(int day)
{
    const bool done = !m_crashCourseDoneDays.contains(day);
    if (done)
        m_crashCourseDoneDays.append(day);
    else
        m_crashCourseDoneDays.removeOne(day);
    notifyCrashCourseDays();
    co_await m_repository.setCrashCourseDayDone(day, done);
}

void UserProgressProvider::runSetDisplayName(const QString& name)
{
    runDetached(setDisplayName(name), "Storing the display name");
}

void UserProgressProvider::runRemoveErrorLogQuestion(const QString& questionId)
{
    runDetached(removeErrorLogQuestion(questionId), "Updating the error log");
}

void UserProgressProvider::runToggleBookmark(const QString& questionId)
{
    runDetached(toggleBookmark(questionId), "Storing the bookmark");
}

void UserProgressProvider::runToggleFavoriteFormula(const QString& formulaId)
{
    runDetached(toggleFavoriteFormula(formulaId), "Storing the favourite");
}

void UserProgressProvider::runSetChapterRevised(const QString& chapterId, bool revised)
{
    runDetached(setChapterRevised(chapterId, revised), "Storing the revised chapter");
}

void UserProgressProvider::runToggleCrashCourseDay(int day)
{
    runDetached(toggleCrashCourseDay(day), "Storing the crash-course day");
}

/*
 * Holds the current account's progress in memory for the screens and writes changes through to the
 * repository. load() fills the members once per account, and startOverForAccount() empties them
 * and loads again when the account folder changes. Most changes update the member, emit the
 * signals and only then await the repository, so the screens do not wait for the disk;
 * setDisplayName() waits for the load first. The run methods start these coroutines for callers
 * that cannot await them.
 */
#include "core/providers/user_progress_provider.h"

#include "core/di/service_locator.h"
#include "core/providers/current_account.h"
#include "core/utils/detached_task.h"
#include "data/datasources/local/account_progress_repository.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QPointer>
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
        // Making CurrentAccount here also points the repository at the account's folder before the
        // load below reads from it. Connecting first means that no later change of account is
        // missed.
        connect(CurrentAccount::instance(), &CurrentAccount::folderChanged, created,
            &UserProgressProvider::startOverForAccount);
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

// The plain mean of all scores: 40 and 80 give 120 / 2 = 60. No results give 0, which avoids a
// division by zero.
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

// Goes through the error log and not the schedule, so a question without a card is considered too:
// value() then gives the scheduler a default card. The result keeps the order of the log.
QStringList UserProgressProvider::dueReviewQuestionIds(QDate today) const
{
    const ReviewScheduler scheduler(today);
    QStringList due;
    for (const QString& id : m_errorLogQuestionIds) {
        if (scheduler.isDue(m_reviewSchedule.value(id)))
            due.append(id);
    }
    return due;
}

QCoro::Task<void> UserProgressProvider::load()
{
    // Callers share one load, and a finished one is not repeated until startOverForAccount()
    // resets the pointer.
    if (!m_loadOperation)
        m_loadOperation = std::make_shared<QCoro::Task<void>>(doLoad());
    // The local copy keeps the task alive while it is awaited, as a change of account can reset
    // the member meanwhile.
    const std::shared_ptr<QCoro::Task<void>> loading = m_loadOperation;
    co_await *loading;
}

void UserProgressProvider::startOverForAccount()
{
    // Raised first, so that a load still under way is outdated: if it began at 3 and this makes 4,
    // it stops after its current read. Resetting the operation then lets load() start a new one.
    ++m_generation;
    m_loadOperation.reset();
    clear();
    // Announces the emptied state at once, so the previous account's progress is not on screen
    // while the new one is read.
    notifyAll();
    runDetached(load(), "Loading the progress");
}

void UserProgressProvider::clear()
{
    // The name returns to the repository's default, not to an empty text.
    m_displayName = UserProgressRepository::defaultDisplayName();
    m_crashCourseDoneDays.clear();
    m_bookmarkedQuestionIds.clear();
    m_favoriteFormulaIds.clear();
    m_errorLogQuestionIds.clear();
    m_revisedChapterIds.clear();
    m_testResults.clear();
    m_reviewSchedule.clear();
}

QCoro::Task<void> UserProgressProvider::doLoad()
{
    // One read after another, each value in place as soon as it is read; the notification
    // comes once at the end, also when a read failed. A read that comes back after another
    // account came into use is dropped with the rest of this load.
    QPointer<UserProgressProvider> self(this);
    const quint64 generation = m_generation;
    // Tests `self` first: once the provider is destroyed, m_generation may no longer be read.
    const auto superseded = [&] { return !self || generation != m_generation; };
    try {
        // Each value goes into a local first and reaches its member only after the check, so a
        // late read cannot put one account's data into another's.
        QString displayName = co_await m_repository.getDisplayName();
        if (superseded())
            co_return;
        m_displayName = std::move(displayName);
        QList<int> days = co_await m_repository.getCrashCourseDoneDays();
        if (superseded())
            co_return;
        m_crashCourseDoneDays = std::move(days);
        QStringList bookmarks = co_await m_repository.getBookmarkedQuestionIds();
        if (superseded())
            co_return;
        m_bookmarkedQuestionIds = std::move(bookmarks);
        QStringList favorites = co_await m_repository.getFavoriteFormulaIds();
        if (superseded())
            co_return;
        m_favoriteFormulaIds = std::move(favorites);
        QStringList errorLog = co_await m_repository.getErrorLogQuestionIds();
        if (superseded())
            co_return;
        m_errorLogQuestionIds = std::move(errorLog);
        QStringList revised = co_await m_repository.getRevisedChapterIds();
        if (superseded())
            co_return;
        m_revisedChapterIds = std::move(revised);
        std::vector<TestResult> results = co_await m_repository.getTestResults();
        if (superseded())
            co_return;
        m_testResults = std::move(results);
        // Read after the error log, because the filter below needs that list in place: with the
        // log {a, b} and cards for a and c, the card of c is dropped.
        ReviewSchedule schedule = co_await m_repository.getReviewSchedule();
        if (superseded())
            co_return;
        // A card left behind by a version that removed its question without it is not the
        // question's any more: should the question come back, it starts afresh.
        schedule.removeIf([this](ReviewSchedule::iterator card) { return !m_errorLogQuestionIds.contains(card.key()); });
        m_reviewSchedule = std::move(schedule);
    } catch (...) {
        // An outdated load ends quietly, error included, since the newer load does its own
        // notifying.
        if (superseded())
            co_return;
        notifyAll();
        // Passed on so that whoever awaits load() learns of the failure; the values read before it
        // stay in place.
        throw;
    }
    notifyAll();
}

// The average and the count are derived from the results, so their signals go out together.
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
    emit reviewScheduleChanged();
}

QCoro::Task<void> UserProgressProvider::setDisplayName(QString name)
{
    QPointer<UserProgressProvider> self(this);
    // Taken before the wait, so that it stands for the account in use when the name was given.
    const quint64 generation = m_generation;
    // Without this wait, a load still running could put the old stored name over the new one.
    co_await load();
    if (!self || generation != m_generation)
        co_return; // the name was meant for an account that is no longer in use
    m_displayName = name;
    emit displayNameChanged();
    co_await m_repository.setDisplayName(name);
}

QCoro::Task<void> UserProgressProvider::addTestResult(TestResult result)
{
    // The two signals enclose the insertion, as an item model has to announce a new row before it
    // exists and again once it does.
    emit testResultAboutToBeAdded();
    // The newest result goes to index 0. It is copied here because the original is moved into the
    // repository below.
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
        // Checked against the growing list, so duplicates within the call are dropped too: the log
        // {a} with {b, a, b} becomes {a, b}.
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
    // The card goes with its question; remove() returns how many it took out, so there is no
    // signal when the question had none.
    if (m_reviewSchedule.remove(questionId) > 0)
        emit reviewScheduleChanged();
    co_await m_repository.removeErrorLogQuestion(std::move(questionId));
}

QCoro::Task<void> UserProgressProvider::reviewAnswers(QList<ReviewedAnswer> answers, QDate today)
{
    // Gives the whole next schedule, of which the loop picks the cards that differ: if one of
    // three cards moved, only that one is sent to the repository.
    const ReviewSchedule next = ReviewScheduler(today).afterAnswers(m_reviewSchedule, m_errorLogQuestionIds, answers);
    ReviewSchedule changed;
    for (auto it = next.cbegin(); it != next.cend(); ++it) {
        if (m_reviewSchedule.value(it.key()) != it.value()) // a moved card always has its due day
            changed.insert(it.key(), it.value());
    }
    // Without a difference there is neither a signal nor a write.
    if (changed.isEmpty())
        co_return;
    m_reviewSchedule = next;
    emit reviewScheduleChanged();
    co_await m_repository.putReviewCards(std::move(changed));
}

QCoro::Task<void> UserProgressProvider::toggleBookmark(QString questionId)
{
    // removeOne() returns false when the id was absent, which decides the direction: present is
    // removed, absent is appended.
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
    // The contains() test keeps the list free of duplicates when a chapter is marked twice.
    if (revised && !m_revisedChapterIds.contains(chapterId))
        m_revisedChapterIds.append(chapterId);
    if (!revised)
        m_revisedChapterIds.removeOne(chapterId);
    emit revisedChapterIdsChanged();
    co_await m_repository.setChapterRevised(std::move(chapterId), revised);
}

QCoro::Task<void> UserProgressProvider::toggleCrashCourseDay(int day)
{
    // Settled before the list changes and passed on below, so the repository is told the wanted
    // state instead of being asked to flip it.
    const bool done = !m_crashCourseDoneDays.contains(day);
    if (done)
        m_crashCourseDoneDays.append(day);
    else
        m_crashCourseDoneDays.removeOne(day);
    notifyCrashCourseDays();
    co_await m_repository.setCrashCourseDayDone(day, done);
}

// The coroutine takes the name by value and so keeps its own copy; the caller's string may go once
// this returns.
void UserProgressProvider::runSetDisplayName(const QString& name)
{
    runDetached(setDisplayName(name), "Storing the display name");
}

// The list has changed and its signal is out before this returns, because the coroutine runs at
// once up to its first suspension; only the write may remain.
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

// Two quick calls for day 5 add it and take it out again, as each flip is complete before its call
// returns.
void UserProgressProvider::runToggleCrashCourseDay(int day)
{
    runDetached(toggleCrashCourseDay(day), "Storing the crash-course day");
}

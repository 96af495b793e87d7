/*
 * Opens the test history in two stages, each with its own load state. The progress load comes
 * first; once it succeeds, the error log's question ids are turned into the weakest chapters. A
 * failure in the second stage leaves the first one succeeded, so the results stay available.
 */
#include "features/testhistory/test_history_model.h"

#include "core/di/service_locator.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "features/testhistory/weak_chapters.h"

#include <QPointer>
#include <utility>

TestHistoryModel::TestHistoryModel(QObject* parent)
    : TestHistoryModel(*UserProgressProvider::instance(), ServiceLocator::jeeRepository(), parent)
{
}

TestHistoryModel::TestHistoryModel(UserProgressProvider& progress, JeeRepository& content, QObject* parent)
    : QObject(parent)
    , m_progress(progress)
    , m_content(content)
    , m_results(progress)
    , m_trend(progress)
{
    connect(&progress, &UserProgressProvider::testResultCountChanged, this, &TestHistoryModel::hasResultsChanged);
    // Readiness drives this signal because the entries are set just before the load state
    // succeeds.
    connect(&m_weakChaptersLoad, &LoadState::readyChanged, this, &TestHistoryModel::showsWeakChaptersChanged);
    runOpen();
}

bool TestHistoryModel::hasResults() const
{
    return m_progress.testResultCount() > 0;
}

bool TestHistoryModel::showsWeakChapters() const
{
    return m_weakChaptersLoad.ready() && m_weakChapters.rowCount() > 0;
}

void TestHistoryModel::runOpen()
{
    runDetached(open(), "Opening the test history");
}

QCoro::Task<void> TestHistoryModel::open()
{
    // The page may be destroyed while the coroutine is suspended, so members may be touched after
    // the await only if this pointer is still set.
    QPointer<TestHistoryModel> self(this);
    m_load.begin();
    // GCC 12: keep the task in a variable before co_await-ing it.
    QCoro::Task<Outcome<void>> loading = attempt(m_progress.load());
    const Outcome<void> outcome = co_await std::move(loading);
    if (!self)
        co_return;
    if (!outcome.succeeded()) {
        m_load.fail(outcome.failure);
        co_return;
    }
    m_load.succeed();
    // The exchange returns the old flag: false on the first successful load, true on later ones,
    // which stop here. A failed load returns earlier and leaves the flag unset, so a retry still
    // reaches the search.
    if (std::exchange(m_weakChaptersStarted, true))
        co_return;
    co_await findWeakChapters();
}

QCoro::Task<void> TestHistoryModel::findWeakChapters()
{
    QPointer<TestHistoryModel> self(this);
    m_weakChaptersLoad.begin();
    QCoro::Task<Outcome<std::vector<WeakChapter>>> finding
        = attempt(loadWeakChapters(m_content, m_progress.errorLogQuestionIds()));
    Outcome<std::vector<WeakChapter>> outcome = co_await std::move(finding);
    if (!self)
        co_return;
    if (!outcome.succeeded()) {
        m_weakChaptersLoad.fail(outcome.failure);
        co_return;
    }
    // Must precede succeed(), whose readiness signal makes the page ask for the row count.
    m_weakChapters.setEntries(std::move(*outcome.value));
    m_weakChaptersLoad.succeed();
}

/*
 * Reads the mock tests from the repository and passes them, with the scores known at that moment,
 * to the list model it owns. Later results go straight to that list without another read. The load
 * state is begun before the wait and ends in either failure or success.
 */
#include "features/mocktest/mock_test_list_model.h"

#include "core/di/service_locator.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "features/mocktest/latest_scores.h"

#include <QPointer>

MockTestListModel::MockTestListModel(QObject* parent)
    : MockTestListModel(ServiceLocator::jeeRepository(), *UserProgressProvider::instance(), parent)
{
}

MockTestListModel::MockTestListModel(JeeRepository& repository, UserProgressProvider& progress, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_progress(progress)
{
    // Before the first load the list holds no tests and ignores this call.
    connect(&m_progress, &UserProgressProvider::testResultsChanged, this,
        [this] { m_tests.setLatestScores(latestScores(m_progress.testResults())); });
}

void MockTestListModel::runLoad()
{
    runDetached(load(), "Loading the mock tests");
}

QCoro::Task<void> MockTestListModel::load()
{
    QPointer<MockTestListModel> self(this);
    m_load.begin();
    QCoro::Task<Outcome<SharedList<MockTest>>> reading = attempt(m_repository.getMockTests());
    const Outcome<SharedList<MockTest>> tests = co_await std::move(reading);
    // Checked before any member is used, since the model may be gone when the read ends.
    if (!self)
        co_return;
    if (!tests.succeeded()) {
        m_load.fail(tests.failure);
        co_return;
    }
    // The scores are taken after the wait, so none that arrived during the read is missed.
    m_tests.setTests(*tests.value, latestScores(m_progress.testResults()));
    m_load.succeed();
}

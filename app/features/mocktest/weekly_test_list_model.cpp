/*
 * Loads this week's generated exam and then the archive of weekly tests, and fills both parts of
 * the page together. Neither part is filled until both have arrived, so a failure of either leaves
 * the earlier contents in place and only marks the load as failed. Later result changes update
 * just the scores.
 */
#include "features/mocktest/weekly_test_list_model.h"

#include "core/di/service_locator.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "features/mocktest/latest_scores.h"

#include <QPointer>

WeeklyTestListModel::WeeklyTestListModel(QObject* parent)
    : WeeklyTestListModel(
        ServiceLocator::jeeRepository(), AutoExamService::standard(), *UserProgressProvider::instance(), parent)
{
}

WeeklyTestListModel::WeeklyTestListModel(
    JeeRepository& repository, AutoExamService& exams, UserProgressProvider& progress, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_exams(exams)
    , m_progress(progress)
{
    // Scores are computed once per change and handed to both parts, so the two agree.
    connect(&m_progress, &UserProgressProvider::testResultsChanged, this, [this] {
        const QHash<QString, double> scores = latestScores(m_progress.testResults());
        m_thisWeek.setLatestScores(scores);
        m_archive.setLatestScores(scores);
    });
}

void WeeklyTestListModel::runLoad()
{
    runDetached(load(), "Loading the weekly tests");
}

QCoro::Task<void> WeeklyTestListModel::load()
{
    QPointer<WeeklyTestListModel> self(this);
    m_load.begin();
    QCoro::Task<Outcome<AutoPreparedExam>> preparing = attempt(m_exams.getCurrentWeeklyExam());
    Outcome<AutoPreparedExam> exam = co_await std::move(preparing);
    // The model may be destroyed while the task waits, so no member is touched before this check.
    if (!self)
        co_return;
    if (!exam.succeeded()) {
        m_load.fail(exam.failure);
        co_return;
    }
    QCoro::Task<Outcome<SharedList<MockTest>>> reading = attempt(m_repository.getWeeklyTests());
    const Outcome<SharedList<MockTest>> tests = co_await std::move(reading);
    if (!self)
        co_return;
    if (!tests.succeeded()) {
        m_load.fail(tests.failure);
        co_return;
    }
    // Read after both waits, so results that arrived during the load are counted.
    const QHash<QString, double> scores = latestScores(m_progress.testResults());
    m_thisWeek.setExam(std::move(*exam.value), scores);
    m_archive.setTests(*tests.value, scores);
    m_load.succeed();
}

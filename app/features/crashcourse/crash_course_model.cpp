/*
 * Loads the crash-course plan and keeps the day rows, the progress text and the bar in step with
 * the done days. Those days belong to the progress provider: a toggle is only passed on to it, and
 * its change signal then updates the rows and figures here.
 */
#include "features/crashcourse/crash_course_model.h"

#include "core/di/service_locator.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"

#include <QPointer>
#include <algorithm>

CrashCourseModel::CrashCourseModel(QObject* parent)
    : CrashCourseModel(ServiceLocator::jeeRepository(), *UserProgressProvider::instance(), parent)
{
}

CrashCourseModel::CrashCourseModel(JeeRepository& repository, UserProgressProvider& progress, QObject* parent)
    : QObject(parent)
    , m_repository(repository)
    , m_progress(progress)
{
    // With this model as the context object, the connection ends when the model is destroyed, so
    // the lambda cannot run on a dead one.
    connect(&m_progress, &UserProgressProvider::crashCourseDoneDaysChanged, this, [this] {
        m_days.setDoneDays(m_progress.crashCourseDoneDays());
        updateProgress();
    });
    // Fills the text before a plan is there: two stored days read "2 / 0 days" and the bar stays
    // at 0.
    updateProgress();
}

void CrashCourseModel::runLoad()
{
    runDetached(load(), "Loading the crash course");
}

QCoro::Task<void> CrashCourseModel::load()
{
    // Becomes null if the model is destroyed while the read is pending; no member may be touched
    // then.
    QPointer<CrashCourseModel> self(this);
    m_load.begin();
    QCoro::Task<Outcome<SharedList<CrashCourseDay>>> reading = attempt(m_repository.getCrashCourse());
    const Outcome<SharedList<CrashCourseDay>> plan = co_await std::move(reading);
    if (!self)
        co_return;
    if (!plan.succeeded()) {
        m_load.fail(plan.failure);
        co_return;
    }
    m_planSize = qsizetype((*plan.value)->size());
    m_days.setPlan(*plan.value, m_progress.crashCourseDoneDays());
    updateProgress();
    m_load.succeed();
}

void CrashCourseModel::runToggleDay(int day)
{
    m_progress.runToggleCrashCourseDay(day);
}

void CrashCourseModel::updateProgress()
{
    // Every stored day counts, also one the plan no longer has; only the bar stays within full.
    const qsizetype done = m_progress.crashCourseDoneDays().size();
    if (assignIfChanged(m_progressText, tr("%1 / %2 days").arg(done).arg(m_planSize)))
        emit progressTextChanged();
    // An empty plan would divide by zero. 3 days of 12 give 0.25; 12 of 10 give 1.0 although the
    // text reads "12 / 10 days".
    const double fraction = m_planSize == 0 ? 0.0 : std::clamp(double(done) / double(m_planSize), 0.0, 1.0);
    if (assignIfChanged(m_progressFraction, fraction))
        emit progressFractionChanged();
}

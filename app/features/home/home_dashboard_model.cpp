/*
 * Feeds the dashboard by reading the progress holder and the clock inside the getters, so their
 * values are worked out afresh on each read. Signals from the holder are passed on as this model's
 * own change signals, which make QML bindings call the getters again. No signal tells of a new
 * day, so the date-based values are announced again through refreshCountdowns. The chapter total
 * arrives later from a coroutine and then updates the coverage figures.
 */
#include "features/home/home_dashboard_model.h"

#include "core/di/service_locator.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/clock.h"
#include "core/utils/detached_task.h"
#include "data/repositories/jee_repository.h"
#include "features/home/dashboard_figures.h"

#include <QPointer>

namespace {

const QDate mainExamDay(2027, 1, 20);
const QDate advancedExamDay(2027, 5, 30);

} // namespace

HomeDashboardModel::HomeDashboardModel(QObject* parent)
    : HomeDashboardModel(*UserProgressProvider::instance(), ServiceLocator::jeeRepository(), Clock::system(), parent)
{
}

HomeDashboardModel::HomeDashboardModel(
    const UserProgressProvider& progress, JeeRepository& content, const Clock& clock, QObject* parent)
    : QObject(parent)
    , m_progress(progress)
    , m_content(content)
    , m_clock(clock)
{
    connect(&progress, &UserProgressProvider::displayNameChanged, this, &HomeDashboardModel::greetingChanged);
    connect(&progress, &UserProgressProvider::streakDaysChanged, this, &HomeDashboardModel::streakTextChanged);
    connect(&progress, &UserProgressProvider::averageScoreChanged, this, &HomeDashboardModel::averageScoreTextChanged);
    // The count is shown by itself and also decides whether the average reads as a number or as a
    // dash, so both texts are announced.
    connect(&progress, &UserProgressProvider::testResultCountChanged, this, [this] {
        emit averageScoreTextChanged();
        emit testsTakenTextChanged();
    });
    connect(&progress, &UserProgressProvider::revisedChapterIdsChanged, this, &HomeDashboardModel::notifyCoverage);
    connect(&progress, &UserProgressProvider::errorLogQuestionIdsChanged, this, &HomeDashboardModel::notifyDueReviews);
    connect(&progress, &UserProgressProvider::reviewScheduleChanged, this, &HomeDashboardModel::notifyDueReviews);
}

QString HomeDashboardModel::greeting() const
{
    return tr("Welcome back, %1").arg(m_progress.displayName());
}

QString HomeDashboardModel::mainExamCountdown() const
{
    return DashboardFigures::countdownText(DashboardFigures::daysUntil(m_clock.now(), mainExamDay));
}

QString HomeDashboardModel::advancedExamCountdown() const
{
    return DashboardFigures::countdownText(DashboardFigures::daysUntil(m_clock.now(), advancedExamDay));
}

int HomeDashboardModel::revisedCount() const
{
    return int(m_progress.revisedChapterIds().size());
}

QString HomeDashboardModel::coverageText() const
{
    return DashboardFigures::coverageText(revisedCount(), m_chapterCount);
}

double HomeDashboardModel::coverageFraction() const
{
    return DashboardFigures::coverageFraction(revisedCount(), m_chapterCount);
}

QString HomeDashboardModel::streakText() const
{
    return QString::number(m_progress.streakDays());
}

QString HomeDashboardModel::averageScoreText() const
{
    return DashboardFigures::averageScoreText(m_progress.testResultCount(), m_progress.averageScore());
}

QString HomeDashboardModel::testsTakenText() const
{
    return QString::number(m_progress.testResultCount());
}

int HomeDashboardModel::dueReviewCount() const
{
    return int(m_progress.dueReviewQuestionIds(m_clock.now().date()).size());
}

QString HomeDashboardModel::dueReviewsText() const
{
    return DashboardFigures::dueReviewsText(dueReviewCount());
}

void HomeDashboardModel::refreshCountdowns()
{
    emit mainExamCountdownChanged();
    emit advancedExamCountdownChanged();
    // What is due depends on today's date too, so a new day can change it without any signal from
    // the progress holder.
    notifyDueReviews();
}

void HomeDashboardModel::notifyDueReviews()
{
    emit dueReviewCountChanged();
    emit dueReviewsTextChanged();
}

void HomeDashboardModel::notifyCoverage()
{
    emit coverageTextChanged();
    emit coverageFractionChanged();
}

void HomeDashboardModel::runLoadChapters()
{
    runDetached(loadChapters(), "Counting the chapters");
}

QCoro::Task<void> HomeDashboardModel::loadChapters()
{
    if (m_chaptersAsked)
        co_return;
    // Set before the await, so a second call made while the answer is pending returns at once
    // instead of asking again.
    m_chaptersAsked = true;
    // The model can be destroyed while the coroutine is suspended; the guarded pointer then reads
    // null on resuming, and no member may be touched before that check.
    QPointer<HomeDashboardModel> self(this);
    const SharedList<Chapter> chapters = co_await m_content.getChapters();
    if (!self)
        co_return;
    m_chapterCount = int(chapters->size());
    emit chapterCountChanged();
    // The total enters both coverage values: with 5 revised chapters and 90 loaded, the text goes
    // from "5 / 0 chapters" to "5 / 90 chapters" and the fraction from 0 to about 0.056.
    notifyCoverage();
}

/*
 * Every override passes its arguments straight to the same method of the wrapped repository and
 * returns the task it gets back. No override is a coroutine itself, so the wrapper adds no
 * suspension point and keeps no state beyond a reference. A subclass replaces single methods and
 * leaves the others as they are. Calls that the wrapped object makes to its own methods do not
 * come back through such a subclass.
 */
#pragma once

#include "data/repositories/user_progress_repository.h"

namespace TestSupport {

// Hands every operation to another repository; a test overrides the few it watches or holds back.
class ForwardingProgressRepository : public UserProgressRepository {
public:
    // Only a reference is kept, so `inner` must outlive this object.
    explicit ForwardingProgressRepository(UserProgressRepository& inner)
        : m_inner(inner)
    {
    }

    // The inner call happens as soon as this is called, not when the task is awaited. By-value
    // parameters are moved on, which avoids a second copy.
    QCoro::Task<void> saveTestResult(TestResult r) override { return m_inner.saveTestResult(std::move(r)); }
    QCoro::Task<std::vector<TestResult>> getTestResults() override { return m_inner.getTestResults(); }
    QCoro::Task<QStringList> getBookmarkedQuestionIds() override { return m_inner.getBookmarkedQuestionIds(); }
    QCoro::Task<void> toggleBookmark(QString id) override { return m_inner.toggleBookmark(std::move(id)); }
    QCoro::Task<QStringList> getFavoriteFormulaIds() override { return m_inner.getFavoriteFormulaIds(); }
    QCoro::Task<void> toggleFavoriteFormula(QString id) override
    {
        return m_inner.toggleFavoriteFormula(std::move(id));
    }
    QCoro::Task<QStringList> getErrorLogQuestionIds() override { return m_inner.getErrorLogQuestionIds(); }
    QCoro::Task<void> addErrorLogQuestions(QStringList ids) override
    {
        return m_inner.addErrorLogQuestions(std::move(ids));
    }
    QCoro::Task<void> removeErrorLogQuestion(QString id) override
    {
        return m_inner.removeErrorLogQuestion(std::move(id));
    }
    QCoro::Task<ReviewSchedule> getReviewSchedule() override { return m_inner.getReviewSchedule(); }
    QCoro::Task<void> putReviewCards(ReviewSchedule cards) override { return m_inner.putReviewCards(std::move(cards)); }
    QCoro::Task<QStringList> getRevisedChapterIds() override { return m_inner.getRevisedChapterIds(); }
    QCoro::Task<void> setChapterRevised(QString id, bool revised) override
    {
        return m_inner.setChapterRevised(std::move(id), revised);
    }
    QCoro::Task<QList<int>> getCrashCourseDoneDays() override { return m_inner.getCrashCourseDoneDays(); }
    QCoro::Task<void> setCrashCourseDayDone(int day, bool done) override
    {
        return m_inner.setCrashCourseDayDone(day, done);
    }
    QCoro::Task<QString> getDisplayName() override { return m_inner.getDisplayName(); }
    QCoro::Task<void> setDisplayName(QString name) override { return m_inner.setDisplayName(std::move(name)); }
    QCoro::Task<bool> getDarkMode() override { return m_inner.getDarkMode(); }
    QCoro::Task<void> setDarkMode(bool dark) override { return m_inner.setDarkMode(dark); }

protected:
    // Protected, so that an override can still reach the real operation, for instance after it has
    // counted or delayed the call.
    UserProgressRepository& m_inner;
};

} // namespace TestSupport

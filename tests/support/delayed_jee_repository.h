/*
 * Wraps another JeeRepository and forwards each call to it, so results are the wrapped
 * repository's own and only their timing changes. Delayed calls first wait in pause() and ask the
 * wrapped repository afterwards; the others hand back its task directly. Each delayed call has its
 * own timer, so calls made together wait side by side and not one after another.
 */
#pragma once

#include "data/repositories/jee_repository.h"

#include <QCoroTimer>
#include <QTimer>
#include <chrono>

namespace TestSupport {

// The real content over the real files, with the chapters, the rank and college references and the questions
// looked up by id answered after a pause, so that a test can act while an estimate or a list is on its way.
class DelayedJeeRepository final : public JeeRepository {
public:
    // The wrapped repository is held by reference and not owned: it must outlive this object and
    // any call still waiting in its pause.
    DelayedJeeRepository(JeeRepository& inner, std::chrono::milliseconds delay)
        : m_inner(inner)
        , m_delay(delay)
    {
    }

    QCoro::Task<SharedList<RankCutoff>> getRankCutoffs() override
    {
        co_await pause();
        SharedList<RankCutoff> rows = co_await m_inner.getRankCutoffs();
        co_return rows;
    }
    QCoro::Task<SharedPicks<Question>> getQuestionsByIds(QStringList ids) override
    {
        // The ids are taken by value, so the coroutine keeps its own list through the pause even
        // if the caller's is gone by then.
        co_await pause();
        SharedPicks<Question> questions = co_await m_inner.getQuestionsByIds(std::move(ids));
        co_return questions;
    }

    QCoro::Task<SharedList<Subject>> getSubjects() override { return m_inner.getSubjects(); }
    QCoro::Task<SharedList<Chapter>> getChapters() override
    {
        co_await pause();
        SharedList<Chapter> chapters = co_await m_inner.getChapters();
        co_return chapters;
    }
    QCoro::Task<SharedList<Question>> getQuestions(QString subjectId, std::optional<QString> chapterId) override
    {
        return m_inner.getQuestions(std::move(subjectId), std::move(chapterId));
    }
    QCoro::Task<SharedList<StudyNote>> getNotes(QString chapterId, QString subjectId) override
    {
        return m_inner.getNotes(std::move(chapterId), std::move(subjectId));
    }
    QCoro::Task<SharedList<Formula>> getFormulas() override { return m_inner.getFormulas(); }
    QCoro::Task<SharedList<MockTest>> getMockTests() override { return m_inner.getMockTests(); }
    QCoro::Task<SharedList<MockTest>> getWeeklyTests() override { return m_inner.getWeeklyTests(); }
    QCoro::Task<SharedList<PreviousPaper>> getPreviousPapers() override { return m_inner.getPreviousPapers(); }
    QCoro::Task<SharedList<OfficialPaper>> getOfficialPapers() override { return m_inner.getOfficialPapers(); }
    QCoro::Task<SharedList<CrashCourseDay>> getCrashCourse() override { return m_inner.getCrashCourse(); }
    QCoro::Task<SharedList<NewsArticle>> getNews() override { return m_inner.getNews(); }
    QCoro::Task<SharedList<OtherExam>> getOtherExams() override { return m_inner.getOtherExams(); }
    QCoro::Task<SharedList<LeaderboardEntry>> getLeaderboard() override { return m_inner.getLeaderboard(); }
    QCoro::Task<SharedList<CollegeCutoff>> getCollegeCutoffs() override
    {
        co_await pause();
        SharedList<CollegeCutoff> rows = co_await m_inner.getCollegeCutoffs();
        co_return rows;
    }

private:
    QCoro::Task<void> pause()
    {
        // The timer lives in the coroutine's frame until the wait is over. It is started before
        // co_await, as QCoro does not wait for an inactive timer, and it needs a running event
        // loop to fire; the thread is not blocked meanwhile.
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(m_delay);
        co_await timer;
    }

    JeeRepository& m_inner;
    std::chrono::milliseconds m_delay;
};

} // namespace TestSupport

/*
 * Serves the app's study content through coroutine getters that hand out shared lists. Each kind
 * of content has its own slot among the members, and loadList() takes a pointer to such a slot
 * together with a file name. Questions differ from the rest: they sit in one slot per subject, and
 * an index by id is kept over those lists.
 */
#pragma once

#include "data/models/subject_table.h"
#include "data/repositories/jee_repository.h"

#include <QString>
#include <array>
#include <memory>

// A forward declaration is enough for the shared_ptr member below; only the code that creates the
// index needs the full type.
class QuestionIndex;

// Reads the shipped data files from `{assetRoot}/assets/data/`, decoding them on a worker
// thread, and keeps every list that loaded for the rest of the run, and the questions by id.
class LocalJeeRepository final : public JeeRepository {
public:
    explicit LocalJeeRepository(QString assetRoot);

    QCoro::Task<SharedList<Subject>> getSubjects() override;
    QCoro::Task<SharedList<Chapter>> getChapters() override;
    QCoro::Task<SharedList<Question>> getQuestions(
        QString subjectId, std::optional<QString> chapterId = std::nullopt) override;
    QCoro::Task<SharedPicks<Question>> getQuestionsByIds(QStringList ids) override;
    QCoro::Task<SharedList<StudyNote>> getNotes(QString chapterId, QString subjectId) override;
    QCoro::Task<SharedList<Formula>> getFormulas() override;
    QCoro::Task<SharedList<MockTest>> getMockTests() override;
    QCoro::Task<SharedList<MockTest>> getWeeklyTests() override;
    QCoro::Task<SharedList<PreviousPaper>> getPreviousPapers() override;
    QCoro::Task<SharedList<OfficialPaper>> getOfficialPapers() override;
    QCoro::Task<SharedList<CrashCourseDay>> getCrashCourse() override;
    QCoro::Task<SharedList<NewsArticle>> getNews() override;
    QCoro::Task<SharedList<OtherExam>> getOtherExams() override;
    QCoro::Task<SharedList<LeaderboardEntry>> getLeaderboard() override;
    QCoro::Task<SharedList<RankCutoff>> getRankCutoffs() override;
    QCoro::Task<SharedList<CollegeCutoff>> getCollegeCutoffs() override;

    QString dataFilePath(const QString& fileName) const;

private:
    // The coroutine is handed a bare pointer, so whatever owns the slot must outlive the pending
    // task.
    template <typename Record>
    QCoro::Task<SharedList<Record>> loadList(SharedList<Record>* slot, QString fileName);
    // The coroutine keeps only a reference to subjectId, so the caller must keep that string alive
    // until the task has finished.
    QCoro::Task<SharedList<Question>> allQuestionsFor(const QString& subjectId);

    QString m_assetRoot;
    SharedList<Subject> m_subjects;
    SharedList<Chapter> m_chapters;
    std::array<SharedList<Question>, SubjectTable::all.size()> m_questions; // in the subject table's order
    std::shared_ptr<const QuestionIndex> m_questionIndex; // made once all three question lists have loaded
    SharedList<StudyNote> m_notes;
    SharedList<Formula> m_formulas;
    SharedList<MockTest> m_mockTests;
    SharedList<MockTest> m_weeklyTests;
    SharedList<PreviousPaper> m_previousPapers;
    SharedList<OfficialPaper> m_officialPapers;
    SharedList<CrashCourseDay> m_crashCourse;
    SharedList<NewsArticle> m_news;
    SharedList<OtherExam> m_otherExams;
    SharedList<LeaderboardEntry> m_leaderboard;
    SharedList<RankCutoff> m_rankCutoffs;
    SharedList<CollegeCutoff> m_collegeCutoffs;
};

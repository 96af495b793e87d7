#pragma once

#include "data/models/chapter.h"
#include "data/models/college_cutoff.h"
#include "data/models/crash_course_day.h"
#include "data/models/formula.h"
#include "data/models/leaderboard_entry.h"
#include "data/models/mock_test.h"
#include "data/models/news_article.h"
#include "data/models/official_paper.h"
#include "data/models/other_exam.h"
#include "data/models/previous_paper.h"
#include "data/models/question.h"
#include "data/models/rank_cutoff.h"
#include "data/models/study_note.h"
#include "data/models/subject.h"

#include <QCoroTask>
#include <memory>
#include <optional>
#include <vector>

// A decoded list shared by every caller for the whole run; copy it before reordering.
template <typename Record>
using SharedList = std::shared_ptr<const std::vector<Record>>;

// The study content. Every operation is asynchronous and fails (throws) when a data file
// cannot be read or decoded.
class JeeRepository {
public:
    virtual ~JeeRepository() = default;

    virtual QCoro::Task<SharedList<Subject>> getSubjects() = 0;
    virtual QCoro::Task<SharedList<Chapter>> getChapters() = 0;
    virtual QCoro::Task<SharedList<Question>> getQuestions(
        QString subjectId, std::optional<QString> chapterId = std::nullopt)
        = 0;
    virtual QCoro::Task<SharedList<Question>> getQuestionsByIds(QStringList ids) = 0;
    virtual QCoro::Task<SharedList<StudyNote>> getNotes(QString chapterId, QString subjectId) = 0;
    virtual QCoro::Task<SharedList<Formula>> getFormulas() = 0;
    virtual QCoro::Task<SharedList<MockTest>> getMockTests() = 0;
    virtual QCoro::Task<SharedList<MockTest>> getWeeklyTests() = 0;
    virtual QCoro::Task<SharedList<PreviousPaper>> getPreviousPapers() = 0;
    virtual QCoro::Task<SharedList<OfficialPaper>> getOfficialPapers() = 0;
    virtual QCoro::Task<SharedList<CrashCourseDay>> getCrashCourse() = 0;
    virtual QCoro::Task<SharedList<NewsArticle>> getNews() = 0;
    virtual QCoro::Task<SharedList<OtherExam>> getOtherExams() = 0;
    virtual QCoro::Task<SharedList<LeaderboardEntry>> getLeaderboard() = 0;
    virtual QCoro::Task<SharedList<RankCutoff>> getRankCutoffs() = 0;
    virtual QCoro::Task<SharedList<CollegeCutoff>> getCollegeCutoffs() = 0;
};

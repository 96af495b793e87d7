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
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

// A decoded list shared by every caller for the whole run; copy it before reordering.
template <typename Record>
using SharedList = std::shared_ptr<const std::vector<Record>>;

// Records picked out of shared lists without copying them: each pick points into a list that
// `owner` keeps alive. Copy them out only where they must outlive it or be changed.
template <typename Record>
class SharedPicks {
public:
    using Picks = std::vector<const Record*>;

    class const_iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Record;
        using difference_type = std::ptrdiff_t;
        using pointer = const Record*;
        using reference = const Record&;

        const_iterator() = default;
        explicit const_iterator(typename Picks::const_iterator at)
            : m_at(at)
        {
        }
        reference operator*() const { return **m_at; }
        pointer operator->() const { return *m_at; }
        const_iterator& operator++()
        {
            ++m_at;
            return *this;
        }
        const_iterator operator++(int) { return const_iterator(m_at++); }
        bool operator==(const const_iterator&) const = default;

    private:
        typename Picks::const_iterator m_at;
    };

    SharedPicks() = default;
    SharedPicks(std::shared_ptr<const void> owner, Picks picks)
        : m_owner(std::move(owner))
        , m_picks(std::move(picks))
    {
    }

    std::size_t size() const { return m_picks.size(); }
    bool empty() const { return m_picks.empty(); }
    const Record& operator[](std::size_t index) const { return *m_picks[index]; }
    const_iterator begin() const { return const_iterator(m_picks.cbegin()); }
    const_iterator end() const { return const_iterator(m_picks.cend()); }
    std::vector<Record> copies() const { return { begin(), end() }; }

private:
    std::shared_ptr<const void> m_owner;
    Picks m_picks;
};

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
    // The questions of `ids` in that order; ids the bank does not hold are left out.
    virtual QCoro::Task<SharedPicks<Question>> getQuestionsByIds(QStringList ids) = 0;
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

#pragma once

#include "data/models/review_card.h"
#include "data/models/test_result.h"

#include <QCoroTask>
#include <QList>
#include <QStringList>
#include <vector>

// The learner's progress on this machine. Sets are insertion-ordered lists without repeats.
// Every operation is asynchronous and completes once the store has accepted the change.
class UserProgressRepository {
public:
    virtual ~UserProgressRepository() = default;

    // The name read while none is stored.
    static QString defaultDisplayName() { return QStringLiteral("Aspirant"); }

    virtual QCoro::Task<void> saveTestResult(TestResult result) = 0;
    virtual QCoro::Task<std::vector<TestResult>> getTestResults() = 0; // newest first

    virtual QCoro::Task<QStringList> getBookmarkedQuestionIds() = 0;
    virtual QCoro::Task<void> toggleBookmark(QString questionId) = 0;
    virtual QCoro::Task<QStringList> getFavoriteFormulaIds() = 0;
    virtual QCoro::Task<void> toggleFavoriteFormula(QString formulaId) = 0;
    virtual QCoro::Task<QStringList> getErrorLogQuestionIds() = 0;
    virtual QCoro::Task<void> addErrorLogQuestions(QStringList questionIds) = 0;
    // Also drops the question's review card.
    virtual QCoro::Task<void> removeErrorLogQuestion(QString questionId) = 0;
    // The review cards of the error log's questions; an unreadable stored schedule reads empty.
    virtual QCoro::Task<ReviewSchedule> getReviewSchedule() = 0;
    // Stores these cards in place of the questions' earlier ones, keeping every other card.
    virtual QCoro::Task<void> putReviewCards(ReviewSchedule cards) = 0;
    virtual QCoro::Task<QStringList> getRevisedChapterIds() = 0;
    virtual QCoro::Task<void> setChapterRevised(QString chapterId, bool revised) = 0;
    virtual QCoro::Task<QList<int>> getCrashCourseDoneDays() = 0;
    virtual QCoro::Task<void> setCrashCourseDayDone(int day, bool done) = 0;
    virtual QCoro::Task<QString> getDisplayName() = 0;
    virtual QCoro::Task<void> setDisplayName(QString name) = 0;
    virtual QCoro::Task<bool> getDarkMode() = 0;
    virtual QCoro::Task<void> setDarkMode(bool dark) = 0;
};

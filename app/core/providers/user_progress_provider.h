#pragma once

#include "core/review/review_scheduler.h"
#include "data/models/test_result.h"
#include "data/repositories/user_progress_repository.h"

#include <QCoroTask>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class QJSEngine;
class QQmlEngine;

// Everything the signed-in learner has done, in memory. Each change is made in memory, announced
// by the signals of what it changed, then written through the progress store. When another
// account comes into use it starts over with that account's progress.
class UserProgressProvider : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString displayName READ displayName NOTIFY displayNameChanged)
    Q_PROPERTY(int streakDays READ streakDays NOTIFY streakDaysChanged)
    Q_PROPERTY(double averageScore READ averageScore NOTIFY averageScoreChanged)
    Q_PROPERTY(int testResultCount READ testResultCount NOTIFY testResultCountChanged)
    Q_PROPERTY(QStringList bookmarkedQuestionIds READ bookmarkedQuestionIds NOTIFY bookmarkedQuestionIdsChanged)
    Q_PROPERTY(QStringList favoriteFormulaIds READ favoriteFormulaIds NOTIFY favoriteFormulaIdsChanged)
    Q_PROPERTY(QStringList errorLogQuestionIds READ errorLogQuestionIds NOTIFY errorLogQuestionIdsChanged)
    Q_PROPERTY(QStringList revisedChapterIds READ revisedChapterIds NOTIFY revisedChapterIdsChanged)
    Q_PROPERTY(QVariantList crashCourseDoneDays READ crashCourseDoneDaysForQml NOTIFY crashCourseDoneDaysChanged)

public:
    explicit UserProgressProvider(UserProgressRepository& repository, QObject* parent = nullptr);

    // The app's one holder, made on first use; it follows CurrentAccount, and its load starts at once.
    static UserProgressProvider* instance();
    static UserProgressProvider* create(QQmlEngine*, QJSEngine*);

    QString displayName() const { return m_displayName; }
    const std::vector<TestResult>& testResults() const { return m_testResults; } // newest first
    QStringList bookmarkedQuestionIds() const { return m_bookmarkedQuestionIds; }
    QStringList favoriteFormulaIds() const { return m_favoriteFormulaIds; }
    QStringList errorLogQuestionIds() const { return m_errorLogQuestionIds; }
    QStringList revisedChapterIds() const { return m_revisedChapterIds; }
    QList<int> crashCourseDoneDays() const { return m_crashCourseDoneDays; }
    // The review cards of the error log's questions; a logged question may have none yet.
    const ReviewSchedule& reviewSchedule() const { return m_reviewSchedule; }
    // The error log's questions due for review on `today`, in the log's order; a question without
    // a card (logged before cards were kept) is due.
    QStringList dueReviewQuestionIds(QDate today) const;

    int streakDays() const { return int(m_crashCourseDoneDays.size()); }
    double averageScore() const;
    int testResultCount() const { return int(m_testResults.size()); }

    // The one load of the account in use: every call awaits the same operation.
    QCoro::Task<void> load();
    // The repository now reads another account: forgets what is held, announces the cleared
    // values and loads that account's progress. A load of the earlier account that is still on
    // its way is dropped.
    void startOverForAccount();
    QCoro::Task<void> setDisplayName(QString name);
    QCoro::Task<void> addTestResult(TestResult result);
    QCoro::Task<void> addErrorLogQuestions(QStringList questionIds);
    // Also drops the question's review card.
    QCoro::Task<void> removeErrorLogQuestion(QString questionId);
    // Moves the cards of the logged questions among `answers` on by SM-2, as answered `today`.
    // The quiz calls it after logging the attempt's wrong answers, so those are scheduled too.
    QCoro::Task<void> reviewAnswers(QList<ReviewedAnswer> answers, QDate today);
    QCoro::Task<void> toggleBookmark(QString questionId);
    QCoro::Task<void> toggleFavoriteFormula(QString formulaId);
    QCoro::Task<void> setChapterRevised(QString chapterId, bool revised);
    QCoro::Task<void> toggleCrashCourseDay(int day);

    // Starters for pages, which do not await.
    Q_INVOKABLE void runSetDisplayName(const QString& name);
    Q_INVOKABLE void runRemoveErrorLogQuestion(const QString& questionId);
    Q_INVOKABLE void runToggleBookmark(const QString& questionId);
    Q_INVOKABLE void runToggleFavoriteFormula(const QString& formulaId);
    Q_INVOKABLE void runSetChapterRevised(const QString& chapterId, bool revised);
    Q_INVOKABLE void runToggleCrashCourseDay(int day);

signals:
    void displayNameChanged();
    void streakDaysChanged();
    void averageScoreChanged();
    void testResultCountChanged();
    void bookmarkedQuestionIdsChanged();
    void favoriteFormulaIdsChanged();
    void errorLogQuestionIdsChanged();
    void revisedChapterIdsChanged();
    void crashCourseDoneDaysChanged();
    void reviewScheduleChanged();
    // testResults() changed; the average and the count follow it.
    void testResultsChanged();
    // Around one new result put at the front of testResults(), before testResultsChanged(), so
    // that a list over the results can insert one row instead of starting again.
    void testResultAboutToBeAdded();
    void testResultAdded();

private:
    QCoro::Task<void> doLoad();
    void clear();
    void notifyTestResults();
    void notifyCrashCourseDays();
    void notifyAll();
    QVariantList crashCourseDoneDaysForQml() const;

    UserProgressRepository& m_repository;
    QString m_displayName = UserProgressRepository::defaultDisplayName();
    QList<int> m_crashCourseDoneDays;
    QStringList m_bookmarkedQuestionIds;
    QStringList m_favoriteFormulaIds;
    QStringList m_errorLogQuestionIds;
    QStringList m_revisedChapterIds;
    std::vector<TestResult> m_testResults;
    ReviewSchedule m_reviewSchedule;
    std::shared_ptr<QCoro::Task<void>> m_loadOperation;
    // Changes with every account change, so that what was started for one account never lands
    // after another came into use.
    quint64 m_generation = 0;
};

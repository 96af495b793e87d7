#pragma once

#include "data/datasources/local/preferences_store.h"
#include "data/repositories/user_progress_repository.h"

#include <memory>

// The progress keys of the preferences store. Each change is a read-modify-write of one whole
// key on the store's in-memory copy, with no wait in between, so quick changes never lose one.
class LocalUserProgressRepository final : public UserProgressRepository {
public:
    explicit LocalUserProgressRepository(std::shared_ptr<PreferencesStore> store);

    QCoro::Task<void> saveTestResult(TestResult result) override;
    QCoro::Task<std::vector<TestResult>> getTestResults() override;
    QCoro::Task<QStringList> getBookmarkedQuestionIds() override;
    QCoro::Task<void> toggleBookmark(QString questionId) override;
    QCoro::Task<QStringList> getFavoriteFormulaIds() override;
    QCoro::Task<void> toggleFavoriteFormula(QString formulaId) override;
    QCoro::Task<QStringList> getErrorLogQuestionIds() override;
    QCoro::Task<void> addErrorLogQuestions(QStringList questionIds) override;
    QCoro::Task<void> removeErrorLogQuestion(QString questionId) override;
    QCoro::Task<ReviewSchedule> getReviewSchedule() override;
    QCoro::Task<void> putReviewCards(ReviewSchedule cards) override;
    QCoro::Task<QStringList> getRevisedChapterIds() override;
    QCoro::Task<void> setChapterRevised(QString chapterId, bool revised) override;
    QCoro::Task<QList<int>> getCrashCourseDoneDays() override;
    QCoro::Task<void> setCrashCourseDayDone(int day, bool done) override;
    QCoro::Task<QString> getDisplayName() override;
    QCoro::Task<void> setDisplayName(QString name) override;
    QCoro::Task<bool> getDarkMode() override;
    QCoro::Task<void> setDarkMode(bool dark) override;

    const std::shared_ptr<PreferencesStore>& store() const { return m_store; }
    // The keys that hold the learner's progress: every key above but the theme's.
    static const QStringList& progressKeys();

private:
    QCoro::Task<PreferencesStore*> openStore();
    QStringList readSet(const QString& key) const;
    void writeSet(const QString& key, const QStringList& members);
    QCoro::Task<void> toggleMember(QString key, QString member);
    // The stored schedule as a JSON object, or an empty one (with a warning) when it cannot be read.
    JsonFields::Json readSchedule() const;
    bool holdsUnreadableSchedule() const;
    void writeSchedule(const JsonFields::Json& schedule);

    std::shared_ptr<PreferencesStore> m_store;
};

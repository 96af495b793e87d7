#pragma once

#include "data/datasources/local/local_user_progress_repository.h"
#include "data/datasources/local/preferences_store.h"
#include "data/repositories/user_progress_repository.h"

#include <QHash>
#include <functional>
#include <memory>

// The progress of the account in use, each account in a store of its own inside its folder; the
// theme belongs to the device and stays in the device's store. While no account is in use,
// progress reads find nothing and changes are refused, so one student's progress never lands in
// another's. Each operation stays with the account that was in use when it was called.
class AccountProgressRepository final : public UserProgressRepository {
public:
    static constexpr char storeFileName[] = "shared_preferences.json";

    explicit AccountProgressRepository(std::shared_ptr<PreferencesStore> deviceStore);
    ~AccountProgressRepository() override;

    // Empty: nobody. The first account used takes over the progress the device file still holds.
    void setAccountFolder(const QString& folder);
    QString accountFolder() const;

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

private:
    struct Account;
    template <typename T>
    using Read = std::function<QCoro::Task<T>(LocalUserProgressRepository&)>;
    using Change = std::function<QCoro::Task<void>(LocalUserProgressRepository&)>;

    // `nobody` is what a read finds while no account is in use.
    template <typename T>
    QCoro::Task<T> read(T nobody, Read<T> reading);
    QCoro::Task<void> change(Change changing);

    LocalUserProgressRepository m_device;
    std::shared_ptr<Account> m_account;
    // Every account used in this run, kept so that switching back neither reads the file again
    // nor waits for the last writes of a store that goes away.
    QHash<QString, std::shared_ptr<Account>> m_accounts;
};

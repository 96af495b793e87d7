/*
 * Routes progress reads and changes to the store of the account in use, and the theme to the
 * device's store. setAccountFolder picks or creates an Account, whose constructor already starts
 * moving the device's old progress into it. The progress methods pass a lambda to read or change,
 * which hold on to the current account, wait for that move and only then run the lambda on the
 * account's repository.
 */
#include "data/datasources/local/account_progress_repository.h"

#include "data/datasources/local/device_progress_move.h"

#include <QFileInfo>

// One account's store, with the one move of the device's old progress that its first use awaits.
struct AccountProgressRepository::Account {
    // Members are initialised in the order of their declaration, so progress exists by the time
    // moved asks for its store. With the folder "/data/u1" the store is
    // "/data/u1/shared_preferences.json" and the account key is "u1"; a trailing slash would leave
    // the key empty.
    Account(const QString& folder, const std::shared_ptr<PreferencesStore>& device)
        : folder(folder)
        , progress(PreferencesStore::forFile(folder + QLatin1Char('/') + QLatin1String(storeFileName)))
        , moved(moveDeviceProgress(device, progress.store(), QFileInfo(folder).fileName()))
    {
    }

    const QString folder;
    LocalUserProgressRepository progress;
    // Already running once constructed, as QCoro tasks start at once; every later operation awaits
    // this same task.
    QCoro::Task<void> moved;
};

AccountProgressRepository::AccountProgressRepository(std::shared_ptr<PreferencesStore> deviceStore)
    : m_device(std::move(deviceStore))
{
}

AccountProgressRepository::~AccountProgressRepository() = default;

void AccountProgressRepository::setAccountFolder(const QString& folder)
{
    // An empty folder while no account is in use also ends here, since accountFolder() is empty
    // then.
    if (folder == accountFolder())
        return;
    if (folder.isEmpty()) {
        // Drops only the current pointer; m_accounts still holds the Account, so its move and its
        // pending operations go on.
        m_account = nullptr;
        return;
    }
    // A folder not seen before gets a null entry here, which is filled just below.
    std::shared_ptr<Account>& account = m_accounts[folder];
    if (!account)
        account = std::make_shared<Account>(folder, m_device.store());
    m_account = account;
}

QString AccountProgressRepository::accountFolder() const
{
    return m_account ? m_account->folder : QString();
}

// Gives `nobody` without touching any store when no account is in use, otherwise the result of
// `reading`. Both are taken by value, so they live in the coroutine frame across the waits.
template <typename T>
QCoro::Task<T> AccountProgressRepository::read(T nobody, Read<T> reading)
{
    // Copied before the first co_await, because setAccountFolder may replace m_account while this
    // coroutine is suspended.
    const std::shared_ptr<Account> account = m_account;
    if (!account)
        co_return nobody;
    // A move that failed throws here, so the operation never reaches the account's repository.
    co_await account->moved;
    QCoro::Task<T> task = reading(account->progress);
    T value = co_await std::move(task);
    co_return value;
}

// The frame owns `changing` and with it the captured arguments, which therefore last until the
// awaited task ends.
QCoro::Task<void> AccountProgressRepository::change(Change changing)
{
    const std::shared_ptr<Account> account = m_account;
    // The exception is kept in the task: the caller meets it on awaiting, not on calling.
    if (!account)
        throw PreferencesError(QStringLiteral("Nobody is signed in, so the progress is not stored"));
    co_await account->moved;
    QCoro::Task<void> task = changing(account->progress);
    co_await std::move(task);
}

// The result is moved into the lambda because this function returns before the change is sure to
// have run; the other changes do the same with their arguments.
QCoro::Task<void> AccountProgressRepository::saveTestResult(TestResult result)
{
    return change([result = std::move(result)](LocalUserProgressRepository& r) { return r.saveTestResult(result); });
}

// The type is spelled out for read because neither {} nor a lambda lets the compiler deduce T.
QCoro::Task<std::vector<TestResult>> AccountProgressRepository::getTestResults()
{
    return read<std::vector<TestResult>>({}, [](LocalUserProgressRepository& r) { return r.getTestResults(); });
}

QCoro::Task<QStringList> AccountProgressRepository::getBookmarkedQuestionIds()
{
    return read<QStringList>({}, [](LocalUserProgressRepository& r) { return r.getBookmarkedQuestionIds(); });
}

QCoro::Task<void> AccountProgressRepository::toggleBookmark(QString questionId)
{
    return change([id = std::move(questionId)](LocalUserProgressRepository& r) { return r.toggleBookmark(id); });
}

QCoro::Task<QStringList> AccountProgressRepository::getFavoriteFormulaIds()
{
    return read<QStringList>({}, [](LocalUserProgressRepository& r) { return r.getFavoriteFormulaIds(); });
}

QCoro::Task<void> AccountProgressRepository::toggleFavoriteFormula(QString formulaId)
{
    return change([id = std::move(formulaId)](LocalUserProgressRepository& r) { return r.toggleFavoriteFormula(id); });
}

QCoro::Task<QStringList> AccountProgressRepository::getErrorLogQuestionIds()
{
    return read<QStringList>({}, [](LocalUserProgressRepository& r) { return r.getErrorLogQuestionIds(); });
}

QCoro::Task<void> AccountProgressRepository::addErrorLogQuestions(QStringList questionIds)
{
    return change([ids = std::move(questionIds)](LocalUserProgressRepository& r) { return r.addErrorLogQuestions(ids); });
}

QCoro::Task<void> AccountProgressRepository::removeErrorLogQuestion(QString questionId)
{
    return change([id = std::move(questionId)](LocalUserProgressRepository& r) { return r.removeErrorLogQuestion(id); });
}

QCoro::Task<ReviewSchedule> AccountProgressRepository::getReviewSchedule()
{
    return read<ReviewSchedule>({}, [](LocalUserProgressRepository& r) { return r.getReviewSchedule(); });
}

QCoro::Task<void> AccountProgressRepository::putReviewCards(ReviewSchedule cards)
{
    return change([cards = std::move(cards)](LocalUserProgressRepository& r) { return r.putReviewCards(cards); });
}

QCoro::Task<QStringList> AccountProgressRepository::getRevisedChapterIds()
{
    return read<QStringList>({}, [](LocalUserProgressRepository& r) { return r.getRevisedChapterIds(); });
}

QCoro::Task<void> AccountProgressRepository::setChapterRevised(QString chapterId, bool revised)
{
    return change([id = std::move(chapterId), revised](
                      LocalUserProgressRepository& r) { return r.setChapterRevised(id, revised); });
}

QCoro::Task<QList<int>> AccountProgressRepository::getCrashCourseDoneDays()
{
    return read<QList<int>>({}, [](LocalUserProgressRepository& r) { return r.getCrashCourseDoneDays(); });
}

QCoro::Task<void> AccountProgressRepository::setCrashCourseDayDone(int day, bool done)
{
    return change([day, done](LocalUserProgressRepository& r) { return r.setCrashCourseDayDone(day, done); });
}

// Nobody gets defaultDisplayName() rather than an empty text, so a caller has a name to show.
QCoro::Task<QString> AccountProgressRepository::getDisplayName()
{
    return read<QString>(defaultDisplayName(), [](LocalUserProgressRepository& r) { return r.getDisplayName(); });
}

QCoro::Task<void> AccountProgressRepository::setDisplayName(QString name)
{
    return change([name = std::move(name)](LocalUserProgressRepository& r) { return r.setDisplayName(name); });
}

// Bypasses read, so the theme is available with no account in use and does not wait for the move.
QCoro::Task<bool> AccountProgressRepository::getDarkMode()
{
    return m_device.getDarkMode();
}

// Bypasses change, so it is not refused while no account is in use.
QCoro::Task<void> AccountProgressRepository::setDarkMode(bool dark)
{
    return m_device.setDarkMode(dark);
}

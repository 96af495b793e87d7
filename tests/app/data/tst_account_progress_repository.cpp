/*
 * Runs the account progress repository over real files and compares what its getters return with
 * the JSON members left on disk. A test writes the device file first, picks an account folder,
 * awaits its calls, then calls settle() and reads the files. The helpers turn a preferences file
 * into a map from member name to JSON text, so files compare the same whatever order their members
 * stand in, and cut such maps into the part that moves and the part that stays. The device store
 * is shared with the repository, and restart() replaces both, so that only what reached the disk
 * carries over.
 */
#include "data/datasources/local/account_progress_repository.h"
#include "test_support.h"

#include <QTemporaryDir>
#include <nlohmann/json.hpp>

using namespace TestSupport;
using Json = nlohmann::ordered_json;

namespace {

// Everything but the id is fixed, so two results made with the same id hold the same values.
TestResult sampleResult(const QString& id)
{
    TestResult result;
    result.id = id;
    result.testId = QStringLiteral("mock-1");
    result.testTitle = QStringLiteral("JEE Main Mock 1");
    result.dateTaken = { QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53, 589), Qt::LocalTime), 0 };
    result.score = 45.0;
    result.totalMarks = 300.0;
    return result;
}

// Each member of a preferences file, as the JSON text of its value.
QMap<QString, QString> membersOf(const QByteArray& file)
{
    // An empty file gives an empty map at once, because Json::parse would throw on empty text.
    QMap<QString, QString> found;
    if (file.isEmpty())
        return found;
    // Parsing throws on text that is not JSON, so a damaged file has to be compared by its bytes
    // instead.
    const Json document = Json::parse(file.toStdString());
    for (auto it = document.begin(); it != document.end(); ++it)
        found.insert(QString::fromStdString(it.key()), QString::fromStdString(it.value().dump()));
    return found;
}

QMap<QString, QString> members(const QString& path)
{
    return membersOf(readAll(path));
}

// The reverse of membersOf(). Members are written in the map's key order, which does not matter to
// a comparison through members().
QByteArray fileOf(const QMap<QString, QString>& members)
{
    Json document = Json::object();
    for (auto it = members.cbegin(); it != members.cend(); ++it)
        document[it.key().toStdString()] = Json::parse(it.value().toStdString());
    return QByteArray::fromStdString(document.dump());
}

// The map is taken by value, so the caller's copy keeps its entries. Keys it does not hold are
// passed over.
QMap<QString, QString> without(QMap<QString, QString> all, const QStringList& keys)
{
    for (const QString& key : keys)
        all.remove(key);
    return all;
}

// A key that is missing from the map is still kept, with an empty text, so a lost member shows up
// as a difference from its earlier value.
QMap<QString, QString> only(const QMap<QString, QString>& all, const QStringList& keys)
{
    QMap<QString, QString> kept;
    for (const QString& key : keys)
        kept.insert(key, all.value(key));
    return kept;
}

// The seven members that move from the device file to an account. The dark mode member is left out
// because the theme stays with the device.
const QStringList progressMembers {
    "kalvapp.progress.display_name",
    "kalvapp.progress.bookmarked_question_ids",
    "kalvapp.progress.test_results",
    "kalvapp.progress.crash_course_done_days",
    "kalvapp.progress.revised_chapter_ids",
    "kalvapp.progress.error_log_question_ids",
    "kalvapp.progress.favorite_formula_ids",
};

// A device file as the version before accounts had their own stores left it: progress, the
// theme, a session record, and a member of a kind and name this app never writes.
QByteArray oldDeviceFile()
{
    // Entries such as "not a result", "x" and 2.5 are there on purpose: the move has to carry a
    // value over unchanged even where a getter would skip part of it.
    const Json document = {
        { "kalvapp.progress.dark_mode", true },
        { "kalvapp.auth_session", R"({"email":"asha@example.in","display_name":"Asha","role":"student"})" },
        { "kalvapp.progress.display_name", "Asha" },
        { "kalvapp.progress.bookmarked_question_ids", { "q1", "q2" } },
        { "kalvapp.progress.test_results", { sampleResult("r1").toStoredText().toStdString(), "not a result" } },
        { "kalvapp.progress.crash_course_done_days", { "3", "x" } },
        { "kalvapp.progress.revised_chapter_ids", { "c1" } },
        { "kalvapp.progress.error_log_question_ids", { "q9" } },
        { "kalvapp.progress.favorite_formula_ids", { 1, 2.5 } },
        { "flutter.other", 7 },
    };
    return QByteArray::fromStdString(document.dump());
}

} // namespace

// Each account's progress in its own store, the device's old progress moved into the first
// account, and nothing read or written for nobody; over real files in a temporary folder.
class AccountProgressRepositoryTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::shared_ptr<PreferencesStore> m_device;
    std::unique_ptr<AccountProgressRepository> m_repository;

    QString devicePath() const { return m_dir->path() + QStringLiteral("/shared_preferences.json"); }
    // Key "a" gives the folder accounts/a, and storeOf() the preferences file inside it.
    QString folder(const char* key) const { return m_dir->path() + QStringLiteral("/accounts/") + QLatin1String(key); }
    QString storeOf(const char* key) const { return folder(key) + QStringLiteral("/shared_preferences.json"); }

    // What the next start finds on disk.
    void settle()
    {
        // Tests call this before they read a file the repository may have written, since a
        // finished call does not by itself mean that the file is on disk.
        PreferencesStore::waitForAllWrites();
        m_device->waitForWrites();
    }

    // A new start of the app over the same folder.
    void restart()
    {
        // Writes must be finished before the new store is built, or it could start from an older
        // file. A new store also means that no value held in memory can answer for the disk.
        settle();
        m_repository.reset();
        m_device = std::make_shared<PreferencesStore>(devicePath());
        m_repository = std::make_unique<AccountProgressRepository>(m_device);
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // No device file exists yet. Tests write it after this line, so they rely on the store
        // reading it at first use and not when it is built.
        m_device = std::make_shared<PreferencesStore>(devicePath());
        m_repository = std::make_unique<AccountProgressRepository>(m_device);
    }

    void cleanup()
    {
        // Outstanding writes end here, while the temporary folder still exists.
        settle();
        m_repository.reset();
        m_device.reset();
    }

    void theFirstAccountTakesTheDevicesProgressAndTheNextOneNothing()
    {
        writeAll(devicePath(), oldDeviceFile());
        const QMap<QString, QString> before = members(devicePath());

        m_repository->setAccountFolder(folder("a"));
        QCOMPARE(await(m_repository->getDisplayName()), QStringLiteral("Asha"));
        QCOMPARE(await(m_repository->getBookmarkedQuestionIds()), (QStringList { "q1", "q2" }));
        // Two entries are stored, but "not a result" cannot be read, so one result comes back.
        QCOMPARE(await(m_repository->getTestResults()).size(), std::size_t(1));
        settle();
        QCOMPARE(members(storeOf("a")), only(before, progressMembers)); // every value as it was written
        // Of the ten members in the old file seven have moved, which leaves the theme, the session
        // record and the foreign member.
        QCOMPARE(members(devicePath()), without(before, progressMembers));

        m_repository->setAccountFolder(folder("b"));
        QCOMPARE(await(m_repository->getDisplayName()), QStringLiteral("Aspirant"));
        QVERIFY(await(m_repository->getBookmarkedQuestionIds()).isEmpty());
        QVERIFY(await(m_repository->getTestResults()).empty());
        QVERIFY(await(m_repository->getRevisedChapterIds()).isEmpty());
        // Dark mode is read from the device file, so the second account sees the same theme.
        QCOMPARE(await(m_repository->getDarkMode()), true);
        settle();
        // Reading defaults must not create a store for the account.
        QVERIFY(!QFile::exists(storeOf("b")));

        restart(); // the move happens once, not on every start
        // The second account goes first after the restart, so a repeated move would hand it the
        // bookmarks.
        m_repository->setAccountFolder(folder("b"));
        QVERIFY(await(m_repository->getBookmarkedQuestionIds()).isEmpty());
        m_repository->setAccountFolder(folder("a"));
        QCOMPARE(await(m_repository->getBookmarkedQuestionIds()), (QStringList { "q1", "q2" }));
    }

    void aMoveCutShortIsFinishedByItsOwnAccountOnly()
    {
        // The account's copy was on disk; the crash came before the device file let go.
        QMap<QString, QString> before = membersOf(oldDeviceFile());
        // Copied before the marker is added below, as the marker belongs to the device file alone.
        const QMap<QString, QString> account = only(before, progressMembers);
        before.insert("kalvapp.progress_moving_to", R"("a")");
        writeAll(devicePath(), fileOf(before));
        QDir().mkpath(folder("a"));
        writeAll(storeOf("a"), fileOf(account));

        // The marker names folder "a", so "b" gets nothing and the device file keeps all its
        // members, marker included.
        m_repository->setAccountFolder(folder("b"));
        QVERIFY(await(m_repository->getBookmarkedQuestionIds()).isEmpty());
        settle();
        QCOMPARE(members(devicePath()), before);

        m_repository->setAccountFolder(folder("a"));
        QCOMPARE(await(m_repository->getTestResults()).size(), std::size_t(1));
        settle();
        QCOMPARE(members(storeOf("a")), account);
        // Finishing the move removes the marker together with the seven members.
        QCOMPARE(members(devicePath()), without(before, progressMembers + QStringList { "kalvapp.progress_moving_to" }));
    }

    void progressThatCannotBeSavedStaysInTheDeviceFile()
    {
        writeAll(devicePath(), oldDeviceFile());
        const QMap<QString, QString> before = members(devicePath());
        QDir().mkpath(m_dir->path() + QStringLiteral("/accounts"));
        // A plain file at this path keeps the folder from being made, so the account's store
        // cannot be written.
        writeAll(folder("a"), "a file where the account's folder belongs");

        m_repository->setAccountFolder(folder("a"));
        // Even a read fails, because the move comes before it and an empty list would look like
        // lost bookmarks.
        QVERIFY(failsWith(m_repository->getBookmarkedQuestionIds(), QStringLiteral("Could not save")));
        QVERIFY(failsWith(m_repository->toggleBookmark(QStringLiteral("q3")), QStringLiteral("Could not save")));
        settle();
        // Only the progress members are compared, which leaves room for a marker from the move
        // that failed.
        QCOMPARE(only(members(devicePath()), progressMembers), only(before, progressMembers));

        // Once the folder can be made, the next start moves the progress after all.
        QFile::remove(folder("a"));
        restart();
        m_repository->setAccountFolder(folder("a"));
        QCOMPARE(await(m_repository->getBookmarkedQuestionIds()), (QStringList { "q1", "q2" }));
        settle();
        QCOMPARE(members(devicePath()), without(before, progressMembers));
    }

    // A device file that cannot be parsed must neither block the account's own store nor be
    // overwritten.
    void anUnreadableDeviceFileIsLeftAsItIs()
    {
        writeAll(devicePath(), "{not json");
        m_repository->setAccountFolder(folder("a"));
        await(m_repository->toggleBookmark(QStringLiteral("q1")));
        QCOMPARE(await(m_repository->getBookmarkedQuestionIds()), QStringList { "q1" });
        settle();
        QCOMPARE(readAll(devicePath()), QByteArray("{not json"));
        QCOMPARE(members(storeOf("a")).value("kalvapp.progress.bookmarked_question_ids"), QStringLiteral(R"(["q1"])"));
    }

    void withNobodySignedInNothingIsReadOrWritten()
    {
        m_repository->setAccountFolder(folder("a"));
        await(m_repository->toggleBookmark(QStringLiteral("q1")));
        await(m_repository->setDisplayName(QStringLiteral("Asha")));
        // An empty folder stands for nobody signed in: getters then give defaults, while changes
        // to progress fail.
        m_repository->setAccountFolder({});

        QCOMPARE(await(m_repository->getDisplayName()), QStringLiteral("Aspirant"));
        QVERIFY(await(m_repository->getBookmarkedQuestionIds()).isEmpty());
        QVERIFY(await(m_repository->getCrashCourseDoneDays()).isEmpty());
        const QString refused = QStringLiteral("Nobody is signed in");
        QVERIFY(failsWith(m_repository->toggleBookmark(QStringLiteral("q2")), refused));
        QVERIFY(failsWith(m_repository->saveTestResult(sampleResult("r1")), refused));
        QVERIFY(failsWith(m_repository->setDisplayName(QStringLiteral("Ravi")), refused));
        QVERIFY(failsWith(m_repository->setCrashCourseDayDone(2, true), refused));
        await(m_repository->setDarkMode(true)); // the theme belongs to the device

        settle();
        QCOMPARE(members(devicePath()), (QMap<QString, QString> { { "kalvapp.progress.dark_mode", "true" } }));
        QCOMPARE(members(storeOf("a")),
            (QMap<QString, QString> { { "kalvapp.progress.bookmarked_question_ids", R"(["q1"])" },
                { "kalvapp.progress.display_name", R"("Asha")" } }));
        // Exactly one entry shows that the refused changes made no folder of their own.
        QCOMPARE(QDir(m_dir->path() + QStringLiteral("/accounts")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
            QStringList { "a" });
    }

    void reviewCardsBelongToTheirAccount()
    {
        const ReviewCard card { 1, 1, 2.5, QDate(2026, 3, 3) };
        m_repository->setAccountFolder(folder("a"));
        await(m_repository->putReviewCards({ { "qa", card } }));
        m_repository->setAccountFolder(folder("b"));
        QVERIFY(await(m_repository->getReviewSchedule()).isEmpty());
        m_repository->setAccountFolder({});
        QVERIFY(await(m_repository->getReviewSchedule()).isEmpty());
        QVERIFY(failsWith(m_repository->putReviewCards({ { "qn", card } }), QStringLiteral("Nobody is signed in")));
        m_repository->setAccountFolder(folder("a"));
        // Coming back to the first account finds its card again, so switching away does not drop
        // it.
        QVERIFY(await(m_repository->getReviewSchedule()) == (ReviewSchedule { { "qa", card } }));
    }

    void aChangeStaysWithTheAccountItWasMadeIn()
    {
        m_repository->setAccountFolder(folder("a"));
        // The task is started but not awaited until the folder has changed, and its bookmark must
        // still land in account "a".
        QCoro::Task<void> bookmarking = m_repository->toggleBookmark(QStringLiteral("qa"));
        m_repository->setAccountFolder(folder("b"));
        await(std::move(bookmarking));

        QVERIFY(await(m_repository->getBookmarkedQuestionIds()).isEmpty());
        m_repository->setAccountFolder(folder("a"));
        QCOMPARE(await(m_repository->getBookmarkedQuestionIds()), QStringList { "qa" });
    }
};

QTEST_GUILESS_MAIN(AccountProgressRepositoryTest)
#include "tst_account_progress_repository.moc"

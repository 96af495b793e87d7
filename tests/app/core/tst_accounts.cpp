/*
 * Runs the app's sign-in and progress holders against a service harness with two registered
 * accounts and checks that progress stays with its account. The slots share one folder and one
 * signed-in state, so from the first sign-in on each builds on the one before: Asha takes over the
 * old progress and adds to it, Ravi signs in, Asha returns. Their order therefore must not change.
 * The last test adds its own holder over a repository that can be paused, to put a slow load
 * behind a change of account.
 */
#include "account_files.h"
#include "app_against_service.h"
#include "core/di/app_paths.h"
#include "core/providers/auth_provider.h"
#include "core/providers/current_account.h"
#include "core/providers/theme_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/detached_task.h"
#include "data/datasources/local/account_progress_repository.h"
#include "forwarding_progress_repository.h"
#include "service_harness.h"
#include "test_support.h"

#include <QCoroSignal>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

const QString ashaEmail = QStringLiteral("asha@example.in");
const QString raviEmail = QStringLiteral("ravi@example.in");
const QString password = QStringLiteral("secret-pass-1");

// Every read of the test results comes back only when the test lets it, holding the whole load
// that reads them last.
class HeldResults final : public QObject, public ForwardingProgressRepository {
    Q_OBJECT

public:
    using ForwardingProgressRepository::ForwardingProgressRepository;

    // Counts the reads that have reached the hold. A release does not lower it, so a test can wait
    // for the third read by comparing with 3.
    int held = 0;
    void release() { emit released(); }

    QCoro::Task<std::vector<TestResult>> getTestResults() override
    {
        // The inner read finishes before the hold begins, so the results kept here are those read
        // before any account change that happens during the wait.
        QCoro::Task<std::vector<TestResult>> reading = m_inner.getTestResults();
        std::vector<TestResult> results = co_await std::move(reading);
        ++held;
        // One release wakes every read that is waiting at that moment; a read that arrives later
        // waits for the next one.
        co_await qCoro(this, &HeldResults::released);
        co_return results;
    }

signals:
    void released();
};

// Only the id and the day vary; the other fields are fixed, so tests can tell results apart by id
// alone.
TestResult resultOf(const QString& id, const QDate& taken)
{
    TestResult result;
    result.id = id;
    result.testId = QStringLiteral("mock-1");
    result.testTitle = QStringLiteral("JEE Main Mock 1");
    result.dateTaken = { QDateTime(taken, QTime(9, 30), Qt::LocalTime), 0 };
    result.score = 120.0;
    result.totalMarks = 300.0;
    return result;
}

QStringList idsOf(const std::vector<TestResult>& results)
{
    QStringList ids;
    for (const TestResult& result : results)
        ids.append(result.id);
    return ids;
}

// One account's progress as the next start reads it from disk.
struct StoredProgress {
    QStringList bookmarks;
    QStringList revised;
    QStringList results;
};

// Reads through a newly built store and repository rather than the app's holder, so the answer
// comes from the account's file and not from progress held in memory.
StoredProgress storedProgressOf(const QString& email)
{
    // Pending writes must land first, or the new store could read the file as it was before the
    // last change.
    PreferencesStore::waitForAllWrites();
    LocalUserProgressRepository stored(std::make_shared<PreferencesStore>(progressFileOf(email)));
    return { await(stored.getBookmarkedQuestionIds()), await(stored.getRevisedChapterIds()),
        idsOf(await(stored.getTestResults())) };
}

} // namespace

// Students who share one computer: each signed-in account sees and keeps only its own progress,
// the progress an earlier version kept for the whole device goes to the first account that signs
// in, and the theme and the session stay with the device. Against the stand-in service.
class AccountsTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    ServiceHarness m_service;

    // The device's own file. It starts with the old progress and afterwards holds only the session
    // and the theme.
    QString preferencesFile() const { return m_dir.path() + QStringLiteral("/prefs.json"); }
    UserProgressProvider& progress() const { return *UserProgressProvider::instance(); }

    // Both steps are awaited, so on return the holder shows the progress of the account just
    // signed in.
    void signIn(const QString& email)
    {
        await(AuthProvider::instance()->login(email, password));
        await(progress().load());
    }
    void signOut() { await(AuthProvider::instance()->logout()); }

private slots:
    void initTestCase()
    {
        // A failed check leaves the function here, so nothing is registered with a service that
        // did not start.
        QVERIFY2(m_service.start(), qPrintable(m_service.errorText()));
        m_service.registerAndVerify(ashaEmail, password, QStringLiteral("Asha Verma"));
        m_service.registerAndVerify(raviEmail, password, QStringLiteral("Ravi Kumar"));
        // What the version that kept one progress for the whole device left behind.
        writeAll(preferencesFile(),
            QStringLiteral(R"({"kalvapp.progress.dark_mode":true,"kalvapp.progress.display_name":"Asha",)"
                           R"("kalvapp.progress.bookmarked_question_ids":["q1","q2"],)"
                           R"("kalvapp.progress.revised_chapter_ids":["c1"],"kalvapp.progress.test_results":[%1]})")
                .arg(QString::fromStdString(
                    nlohmann::ordered_json(resultOf("old-1", QDate(2026, 3, 1)).toStoredText().toStdString()).dump()))
                .toUtf8());
        // The old preferences file has to be written before the app is prepared over this folder,
        // because the tests start from what the app finds there.
        prepareAppAgainstService(m_dir.path(), m_service.port());
    }

    // The rows differ from Asha's address only in letter case and in the white space around it, a
    // tab included.
    void equalEmailsShareOneFolder_data()
    {
        QTest::addColumn<QString>("email");
        QTest::newRow("as typed") << "asha@example.in";
        QTest::newRow("upper case") << "ASHA@Example.IN";
        QTest::newRow("spaces around") << "  asha@example.in\t";
    }
    void equalEmailsShareOneFolder()
    {
        QFETCH(QString, email);
        const AppPaths& paths = ServiceLocator::paths();
        QCOMPARE(paths.accountFolder(email), paths.accountFolder(ashaEmail));
        // Without this check a function that gave every address the same folder would pass.
        QVERIFY(paths.accountFolder(email) != paths.accountFolder(raviEmail));
    }

    // The addresses hold separators of both kinds, parent steps and no text at all, which would
    // lead elsewhere if they were used as folder names.
    void everyFolderStaysInsideTheAccountsFolder_data()
    {
        QTest::addColumn<QString>("email");
        QTest::newRow("climbing out") << "../x";
        QTest::newRow("a path") << "a/b@c";
        QTest::newRow("a windows path") << "..\\..\\b@c";
        QTest::newRow("the parent") << "..";
        QTest::newRow("nothing") << "";
    }
    void everyFolderStaysInsideTheAccountsFolder()
    {
        QFETCH(QString, email);
        const AppPaths& paths = ServiceLocator::paths();
        const QFileInfo folder(paths.accountFolder(email));
        // For a QFileInfo the absolute path is that of the parent folder, so equality means the
        // account's folder lies directly in the accounts folder.
        QCOMPARE(folder.absolutePath(), QDir(paths.accountsFolder()).absolutePath());
        // Exactly 32 lower-case hex digits leave no room for a dot or a separator, so "..\..\b@c"
        // cannot show through in the name.
        QVERIFY2(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$")).match(folder.fileName()).hasMatch(),
            qPrintable(folder.fileName()));
        QCOMPARE(paths.accountsFolder(), m_dir.path() + QStringLiteral("/accounts"));
    }

    void theFirstSignInTakesOverTheDevicesProgress()
    {
        // A load with nobody signed in must neither show the old progress nor use it up: the
        // sign-in below still has to find q1 and q2.
        await(progress().load());
        QVERIFY(!AuthProvider::instance()->isSignedIn());
        QVERIFY(progress().bookmarkedQuestionIds().isEmpty()); // nobody's progress while nobody is signed in

        signIn(ashaEmail);
        QCOMPARE(progress().displayName(), QStringLiteral("Asha"));
        QCOMPARE(progress().bookmarkedQuestionIds(), (QStringList { "q1", "q2" }));
        QCOMPARE(progress().revisedChapterIds(), QStringList { "c1" });
        QCOMPARE(idsOf(progress().testResults()), QStringList { "old-1" });

        PreferencesStore::waitForAllWrites();
        const QByteArray device = readAll(preferencesFile());
        const auto document = nlohmann::ordered_json::parse(device.toStdString());
        QStringList keys;
        for (auto it = document.begin(); it != document.end(); ++it)
            keys.append(QString::fromStdString(it.key()));
        // The list is exact, so the test fails if the name, bookmarks, chapters or results stay
        // behind in the device's file after the move.
        QCOMPARE(keys, (QStringList { "kalvapp.auth_session", "kalvapp.progress.dark_mode" }));
        QVERIFY(device.contains(ashaEmail.toUtf8())); // the session record
        await(ThemeProvider::instance()->load());
        QVERIFY(ThemeProvider::instance()->isDark());
    }

    void anotherStudentSeesNoneOfIt()
    {
        // Asha is still signed in from the test before, so these four changes go to her account.
        await(progress().toggleBookmark(QStringLiteral("qA")));
        await(progress().addTestResult(resultOf(QStringLiteral("asha-1"), QDate(2026, 3, 14))));
        await(progress().setChapterRevised(QStringLiteral("cA"), true));
        await(progress().addErrorLogQuestions({ QStringLiteral("qE") }));

        signOut();
        QVERIFY(progress().bookmarkedQuestionIds().isEmpty());
        QCOMPARE(progress().testResultCount(), 0);
        // "Aspirant" is the name shown when none is stored, here for nobody and below for Ravi,
        // who must not inherit "Asha".
        QCOMPARE(progress().displayName(), QStringLiteral("Aspirant"));

        signIn(raviEmail);
        QCOMPARE(progress().displayName(), QStringLiteral("Aspirant"));
        QVERIFY(progress().bookmarkedQuestionIds().isEmpty());
        QVERIFY(progress().revisedChapterIds().isEmpty());
        QVERIFY(progress().errorLogQuestionIds().isEmpty());
        QCOMPARE(progress().testResultCount(), 0);

        // Ravi gets marks of his own, so that the next test can see a mix-up in either direction.
        await(progress().toggleBookmark(QStringLiteral("qR")));
        await(progress().setChapterRevised(QStringLiteral("cR"), true));
    }

    void theFirstStudentComesBackToExactlyTheirOwn()
    {
        signOut();
        signIn(ashaEmail);
        QCOMPARE(progress().bookmarkedQuestionIds(), (QStringList { "q1", "q2", "qA" }));
        QCOMPARE(progress().revisedChapterIds(), (QStringList { "c1", "cA" }));
        QCOMPARE(progress().errorLogQuestionIds(), QStringList { "qE" });
        // The result of 14 March stands before the one of 1 March, although it was added after it.
        QCOMPARE(idsOf(progress().testResults()), (QStringList { "asha-1", "old-1" }));

        // The files are compared as well as the holder, since a mix-up on disk would otherwise
        // show only at the next start.
        const StoredProgress asha = storedProgressOf(ashaEmail);
        QCOMPARE(asha.bookmarks, (QStringList { "q1", "q2", "qA" }));
        QCOMPARE(asha.revised, (QStringList { "c1", "cA" }));
        QCOMPARE(asha.results, (QStringList { "asha-1", "old-1" }));
        const StoredProgress ravi = storedProgressOf(raviEmail);
        QCOMPARE(ravi.bookmarks, QStringList { "qR" });
        QCOMPARE(ravi.revised, QStringList { "cR" });
        QVERIFY(ravi.results.isEmpty());
    }

    void aSlowLoadOfOneAccountNeverLandsAfterAnotherSignedIn()
    {
        // The test needs Asha signed in, as the one before left her; her "qA" and "asha-1" are
        // what must not appear later.
        QCOMPARE(AuthProvider::instance()->email(), ashaEmail);
        AccountProgressRepository accounts(PreferencesStore::forFile(preferencesFile()));
        CurrentAccount account(*AuthProvider::instance(), accounts, ServiceLocator::paths());
        // Reads pass from the watched holder through the hold to the account repository, so only
        // this chain is paused and the app's own holder is not.
        HeldResults held(accounts);
        UserProgressProvider watched(held);
        connect(&account, &CurrentAccount::folderChanged, &watched, &UserProgressProvider::startOverForAccount);
        QStringList shown; // every bookmark and result the holder announced
        // Content is recorded at each announcement, so Asha's data would be caught even if a later
        // load replaced it before the final checks.
        const auto record = [&] {
            shown += watched.bookmarkedQuestionIds();
            shown += idsOf(watched.testResults());
        };
        connect(&watched, &UserProgressProvider::bookmarkedQuestionIdsChanged, this, record);
        connect(&watched, &UserProgressProvider::testResultsChanged, this, record);

        // Started but not awaited: the load has to stay open, with Asha's results in hand, while
        // the account changes.
        QCoro::Task<void> loadingAsha = watched.load();
        QTRY_COMPARE(held.held, 1); // Asha's progress read, not yet handed over
        signOut();
        // Signs in directly, because signIn() would also load the app's own holder, which plays no
        // part here.
        await(AuthProvider::instance()->login(raviEmail, password));
        // One read for Asha, one after the sign-out and one for Ravi make 3, all waiting at the
        // same hold.
        QTRY_COMPARE(held.held, 3); // and the loads for nobody and for Ravi
        held.release();
        // The overtaken load is run to its end, so that it has had its chance to deliver before
        // anything is checked.
        await(std::move(loadingAsha));
        // No release follows, so this call would not finish if it began another held read.
        await(watched.load());

        QCOMPARE(watched.bookmarkedQuestionIds(), QStringList { "qR" });
        QVERIFY(watched.testResults().empty());
        QVERIFY2(!shown.contains(QStringLiteral("qA")) && !shown.contains(QStringLiteral("asha-1")),
            qPrintable(shown.join(QLatin1Char(','))));
    }
};

QTEST_MAIN(AccountsTest)
#include "tst_accounts.moc"

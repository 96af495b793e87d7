/*
 * Tests the repository that keeps the user's test results, bookmarks, error log, review cards and
 * settings in a PreferencesStore backed by one JSON file. Each test begins without a file, acts
 * through the repository and checks what the getters return or what lies in the store under the
 * progress keys. Some tests plant values in the store directly; it has to be open by then, through
 * open() or an earlier awaited repository call. Changes may reach the file after the call that
 * made them has finished, so tests that look at the file or open a second store on it first call
 * waitForWrites.
 */
#include "data/datasources/local/local_user_progress_repository.h"
#include "test_support.h"

#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// QDateTime stops at milliseconds, so dateTaken pairs it with the microseconds beyond them: 589 ms
// and 793 make .589793 in the stored text.
TestResult sampleResult(const QString& id, const QDateTime& taken, int microsecond = 0)
{
    TestResult result;
    result.id = id;
    result.testId = QStringLiteral("mock-1");
    result.testTitle = QStringLiteral("JEE Main Mock 1");
    result.dateTaken = { taken, microsecond };
    result.score = 45.0;
    result.totalMarks = 300.0;
    result.correctCount = 15;
    result.wrongCount = 15;
    result.unattempted = 45;
    result.timeTakenSeconds = 3600;
    // The parts add up to the score above: 20.0 - 2.5 + 27.5 = 45.0. The order is not alphabetical
    // and has to be the same in the stored text, so a container that sorts its keys would not do.
    result.subjectWiseScore = { { QStringLiteral("physics"), 20.0 }, { QStringLiteral("chemistry"), -2.5 },
        { QStringLiteral("maths"), 27.5 } };
    result.percentile = 81.25;
    result.allIndiaRank = 240000;
    return result;
}

} // namespace

class LocalUserProgressRepositoryTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Shared with the repository, so that a test can look at or plant raw values underneath it.
    std::shared_ptr<PreferencesStore> m_store;
    std::unique_ptr<LocalUserProgressRepository> m_repository;

    QString path() const { return m_dir.path() + QStringLiteral("/shared_preferences.json"); }
    // Reads the raw list behind the repository's back. The marker for an absent key keeps it apart
    // from a stored empty list, a difference that several tests rely on. open() is awaited on each
    // call, so it must be possible to repeat it on an open store.
    QStringList stored(const QString& key) const
    {
        await(m_store->open());
        return m_store->getStringList(key).value_or(QStringList { "<absent>" });
    }

private slots:
    void init()
    {
        // The repository goes first because it shares ownership of the store. While it lived,
        // resetting m_store would not destroy the store, and a write still pending could bring the
        // file back after its removal.
        m_repository.reset();
        m_store.reset(); // its last writes land before the file goes
        QFile::remove(path());
        m_store = std::make_shared<PreferencesStore>(path());
        m_repository = std::make_unique<LocalUserProgressRepository>(m_store);
    }

    void aFreshStoreGivesTheDefaults()
    {
        // There is no file at this point, and that must count as an empty store.
        // aCorruptStoreFailsEveryOperation shows that an unreadable file is treated differently.
        QVERIFY(await(m_repository->getTestResults()).empty());
        QVERIFY(await(m_repository->getBookmarkedQuestionIds()).isEmpty());
        QVERIFY(await(m_repository->getCrashCourseDoneDays()).isEmpty());
        QCOMPARE(await(m_repository->getDisplayName()), QStringLiteral("Aspirant"));
        QCOMPARE(await(m_repository->getDarkMode()), false);
    }

    void aTestResultIsStoredInItsExactForm_data()
    {
        QTest::addColumn<int>("microsecond");
        QTest::addColumn<QString>("dateText");
        // Microseconds are written only when there are some: 793 gives six digits, 0 leaves three
        // and not 589000.
        QTest::newRow("with microseconds") << 793 << "2026-03-14T09:26:53.589793";
        QTest::newRow("whole milliseconds") << 0 << "2026-03-14T09:26:53.589";
    }

    void aTestResultIsStoredInItsExactForm()
    {
        QFETCH(int, microsecond);
        QFETCH(QString, dateText);
        // Local time, hence no Z at the end of the expected date text.
        const QDateTime taken(QDate(2026, 3, 14), QTime(9, 26, 53, 589), Qt::LocalTime);
        await(m_repository->saveTestResult(sampleResult(QStringLiteral("mock-1_1"), taken, microsecond)));
        // The whole text is compared, so a change in key order, spacing or number form shows up.
        // Scores and the percentile keep a fraction even when whole (45.0), while counts, seconds
        // and the rank are bare integers.
        const QString expected = QStringLiteral(
            R"({"id":"mock-1_1","testId":"mock-1","testTitle":"JEE Main Mock 1","dateTaken":"%1","score":45.0,)"
            R"("totalMarks":300.0,"correctCount":15,"wrongCount":15,"unattempted":45,"timeTakenSeconds":3600,)"
            R"("subjectWiseScore":{"physics":20.0,"chemistry":-2.5,"maths":27.5},"percentile":81.25,"allIndiaRank":240000})")
                                     .arg(dateText);
        QCOMPARE(stored(QStringLiteral("progress.test_results")), QStringList { expected });

        const auto results = await(m_repository->getTestResults());
        QCOMPARE(results.size(), std::size_t(1));
        // Reading and writing once more must give the identical text, which also proves that the
        // microseconds survive the reading.
        QCOMPARE(results.front().toStoredText(), expected);
    }

    // Seconds per question go under a key of their own after every other, so that an older reader
    // passes over them; a record without them reads as untimed, and one whose times are broken
    // is skipped like any other unreadable record.
    void questionSecondsHaveTheirOwnKey_data()
    {
        QTest::addColumn<QString>("times"); // the stored member, or empty for none
        QTest::addColumn<bool>("readable");
        QTest::addColumn<TestResult::QuestionSeconds>("seconds");
        // q2 stands before q1 and must be written back in that order. The time of 0 is valid and
        // is kept, not treated as missing.
        QTest::newRow("timed") << R"(,"questionSeconds":{"q2":12,"q1":0})" << true
                               << TestResult::QuestionSeconds { { "q2", 12 }, { "q1", 0 } };
        QTest::newRow("kept before times") << "" << true << TestResult::QuestionSeconds {};
        // Null reads as untimed, and the key is then left out when the record is written again, so
        // this row does not come back as it was stored.
        QTest::newRow("null") << R"(,"questionSeconds":null)" << true << TestResult::QuestionSeconds {};
        QTest::newRow("not an object") << R"(,"questionSeconds":[12])" << false << TestResult::QuestionSeconds {};
        QTest::newRow("fractions") << R"(,"questionSeconds":{"q1":1.5})" << false << TestResult::QuestionSeconds {};
        QTest::newRow("below zero") << R"(,"questionSeconds":{"q1":-4})" << false << TestResult::QuestionSeconds {};
        QTest::newRow("text") << R"(,"questionSeconds":{"q1":"12"})" << false << TestResult::QuestionSeconds {};
    }
    void questionSecondsHaveTheirOwnKey()
    {
        QFETCH(QString, times);
        QFETCH(bool, readable);
        QFETCH(TestResult::QuestionSeconds, seconds);
        // The marker follows the rank directly, so the column brings its own leading comma and an
        // empty column still leaves valid JSON.
        const QString text = QStringLiteral(
            R"({"id":"r1","testId":"t","testTitle":"T","dateTaken":"2026-01-02T10:00:00.000","score":4.0,"totalMarks":8.0,)"
            R"("correctCount":1,"wrongCount":0,"unattempted":1,"timeTakenSeconds":12,"subjectWiseScore":{"maths":4.0},)"
            R"("percentile":90.0,"allIndiaRank":7%1})")
                                 .arg(times);
        // The record is planted in the store without the repository, so nothing else has opened
        // the store yet.
        await(m_store->open());
        m_store->setStringList(QStringLiteral("progress.test_results"), { text });
        const auto results = await(m_repository->getTestResults());
        QCOMPARE(results.size(), std::size_t(readable ? 1 : 0));
        if (!readable)
            return;
        QCOMPARE(results.front().questionSeconds, seconds);
        // Written back as it was read; no times, no key.
        const QString written = results.front().toStoredText();
        // For an untimed record the expected text is the stored one with the pasted member cut
        // out. remove() changes the string it is called on, so it works on a copy.
        QCOMPARE(written, seconds.isEmpty() ? QString(text).remove(times) : text);
        await(m_repository->saveTestResult(results.front()));
        // The record just saved is looked for at the end of the list, where saving puts it.
        QCOMPARE(stored(QStringLiteral("progress.test_results")).last(), written);
    }

    void unreadableRecordsAreSkippedAndKeptAsStored()
    {
        await(m_store->open());
        // Score, total, subject score and percentile are integers here, which these real fields
        // accept: 45 reads as 45.0.
        const QString wholeScore = QStringLiteral(
            R"({"id":"r1","testId":"t","testTitle":"T","dateTaken":"2026-01-02T10:00:00.000","score":45,"totalMarks":300,)"
            R"("correctCount":5,"wrongCount":1,"unattempted":0,"timeTakenSeconds":60,"subjectWiseScore":{"maths":45},"percentile":90,"allIndiaRank":7})");
        // The opposite case: a count written as 5.0 makes the whole record unreadable. replace()
        // works in place, so each variant starts from its own copy.
        const QString realCount
            = QString(wholeScore).replace(QLatin1String("\"correctCount\":5"), QLatin1String("\"correctCount\":5.0"));
        const QString utcDate
            = QString(wholeScore).replace(QLatin1String("2026-01-02T10:00:00.000"), QLatin1String("2026-01-03T10:00:00Z"));
        // Two of the five can be read, the first and the last. The last is dated a day later and
        // so becomes results[0]. One is in local time and the other in UTC, but 24 hours lie
        // between the clock readings, more than any zone's offset, so their order holds
        // everywhere.
        const QStringList entries { wholeScore, realCount, QStringLiteral("not json"), QStringLiteral("[1]"), utcDate };
        m_store->setStringList(QStringLiteral("progress.test_results"), entries);

        const auto results = await(m_repository->getTestResults());
        QCOMPARE(results.size(), std::size_t(2));
        QCOMPARE(results[0].dateTaken.dateTime.toMSecsSinceEpoch(),
            QDateTime(QDate(2026, 1, 3), QTime(10, 0), Qt::UTC).toMSecsSinceEpoch());
        QCOMPARE(results[1].score, 45.0);
        QCOMPARE(results[1].subjectWiseScore.front().second, 45.0);

        await(m_repository->saveTestResult(sampleResult(QStringLiteral("new"), QDateTime::currentDateTime())));
        // The new record is added behind the five, which must still be there as the same strings.
        // Writing back only the decoded results would lose the three unreadable ones.
        QCOMPARE(stored(QStringLiteral("progress.test_results")).mid(0, 5), entries);
    }

    void resultsComeNewestFirstWhateverTheSavingOrder()
    {
        // Saved as middle, oldest, newest, so neither the stored order nor its reverse would pass;
        // the dates have to be compared.
        const QDateTime base(QDate(2026, 5, 1), QTime(12, 0), Qt::LocalTime);
        await(m_repository->saveTestResult(sampleResult(QStringLiteral("middle"), base)));
        await(m_repository->saveTestResult(sampleResult(QStringLiteral("oldest"), base.addDays(-1))));
        await(m_repository->saveTestResult(sampleResult(QStringLiteral("newest"), base.addSecs(1))));
        QStringList ids;
        for (const TestResult& result : await(m_repository->getTestResults()))
            ids.append(result.id);
        QCOMPARE(ids, QStringList({ "newest", "middle", "oldest" }));
    }

    void toggledMembersMoveToTheEnd()
    {
        for (const char* id : { "a", "b", "c" })
            await(m_repository->toggleBookmark(QLatin1String(id)));
        // The first toggle takes b out of a, b, c and the next appends it, giving a, c, b. Its
        // former place is not remembered.
        await(m_repository->toggleBookmark(QStringLiteral("b")));
        QCOMPARE(await(m_repository->getBookmarkedQuestionIds()), QStringList({ "a", "c" }));
        await(m_repository->toggleBookmark(QStringLiteral("b")));
        QCOMPARE(await(m_repository->getBookmarkedQuestionIds()), QStringList({ "a", "c", "b" }));

        await(m_repository->toggleFavoriteFormula(QStringLiteral("f1")));
        await(m_repository->toggleFavoriteFormula(QStringLiteral("f1")));
        // After the last member is gone the key remains with an empty list; a deleted key would
        // show up as the marker for an absent one.
        QCOMPARE(stored(QStringLiteral("progress.favorite_formula_ids")), QStringList());
    }

    void storedRepeatsKeepTheirFirstPlace()
    {
        await(m_store->open());
        // Planted directly, because setting a chapter as revised twice stores it once. Reading x,
        // y, x drops the second x and leaves x, y.
        m_store->setStringList(QStringLiteral("progress.revised_chapter_ids"), { "x", "y", "x" });
        QCOMPARE(await(m_repository->getRevisedChapterIds()), QStringList({ "x", "y" }));
    }

    void errorLogAdditions()
    {
        // Adding nothing must not even create the key, in contrast to the removals in
        // removalsOnAnAbsentKeyCreateItEmpty.
        await(m_repository->addErrorLogQuestions({}));
        QCOMPARE(stored(QStringLiteral("progress.error_log_question_ids")), QStringList { "<absent>" });
        await(m_repository->addErrorLogQuestions({ "q1", "q2" }));
        // q3 is repeated within this call and q1 is known from the one before. Both repeats are
        // dropped, and q3 is appended once.
        await(m_repository->addErrorLogQuestions({ "q3", "q1", "q3" }));
        QCOMPARE(await(m_repository->getErrorLogQuestionIds()), QStringList({ "q1", "q2", "q3" }));
    }

    void removalsOnAnAbsentKeyCreateItEmpty()
    {
        await(m_repository->removeErrorLogQuestion(QStringLiteral("q")));
        await(m_repository->setChapterRevised(QStringLiteral("c"), false));
        QCOMPARE(stored(QStringLiteral("progress.error_log_question_ids")), QStringList());
        QCOMPARE(stored(QStringLiteral("progress.revised_chapter_ids")), QStringList());
        await(m_repository->setChapterRevised(QStringLiteral("c"), true));
        await(m_repository->setChapterRevised(QStringLiteral("c"), true));
        QCOMPARE(stored(QStringLiteral("progress.revised_chapter_ids")), QStringList { "c" });
    }

    void crashCourseDays()
    {
        await(m_repository->setCrashCourseDayDone(3, true));
        await(m_repository->setCrashCourseDayDone(3, true));
        QCOMPARE(stored(QStringLiteral("progress.crash_course_done_days")), QStringList { "3" });

        // An entry that is not a number is passed over, and stays stored as it was.
        m_store->setStringList(QStringLiteral("progress.crash_course_done_days"), { "3", "day7", "12" });
        QCOMPARE(await(m_repository->getCrashCourseDoneDays()), QList<int>({ 3, 12 }));
        // Both changes have to work on the stored strings: 3, day7, 12 loses "3" and gains "5" at
        // the end. Building the list anew from the numbers that were read would lose "day7".
        await(m_repository->setCrashCourseDayDone(3, false));
        await(m_repository->setCrashCourseDayDone(5, true));
        QCOMPARE(stored(QStringLiteral("progress.crash_course_done_days")), QStringList({ "day7", "12", "5" }));
    }

    // Blank and empty names count as set: they are neither trimmed nor replaced by the default
    // "Aspirant", which stands for a name that was never stored.
    void displayNameIsStoredUnchanged_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("spaces") << "   ";
        QTest::newRow("empty") << "";
        QTest::newRow("unicode") << "Ananyā ✓";
    }

    void displayNameIsStoredUnchanged()
    {
        QFETCH(QString, name);
        await(m_repository->setDisplayName(name));
        QCOMPARE(await(m_repository->getDisplayName()), name);
    }

    void quickChangesWithoutWaitingAreAllKept()
    {
        // The calls are started without waiting, so a later one may begin while an earlier one is
        // pending. If each worked from a list read too early, one toggle would overwrite the
        // other. Awaiting them in reverse shows that the result follows the order of the calls, a
        // before b, and not that of the waiting.
        auto first = m_repository->toggleBookmark(QStringLiteral("a"));
        auto second = m_repository->toggleBookmark(QStringLiteral("b"));
        auto third = m_repository->addErrorLogQuestions({ QStringLiteral("e") });
        await(std::move(third));
        await(std::move(second));
        await(std::move(first));
        QCOMPARE(await(m_repository->getBookmarkedQuestionIds()), QStringList({ "a", "b" }));
        QCOMPARE(await(m_repository->getErrorLogQuestionIds()), QStringList({ "e" }));
    }

    // Cards are written in one compact JSON object under their own key, read back the same from
    // the file by a later run, and a put replaces only the cards it carries.
    void reviewCardsSurviveARestart()
    {
        const QString key = QStringLiteral("progress.review_schedule");
        // The four values of a card are repetitions, interval, easiness and due day, in the order
        // of the stored text below.
        await(m_repository->putReviewCards(
            { { "a", { 2, 6, 2.5, QDate(2026, 3, 14) } }, { "b", { 0, 1, 1.96, QDate(2026, 3, 9) } } }));
        // Carries only a, so b has to stay as it was. The numbers fit together, 6 * 2.5 = 15 days
        // and 14 March + 15 = 29 March, but they are given here ready made: the repository stores
        // them and does not work them out.
        await(m_repository->putReviewCards({ { "a", { 3, 15, 2.5, QDate(2026, 3, 29) } } }));
        QCOMPARE(m_store->getString(key).value_or(QString()),
            QStringLiteral(R"({"a":{"repetitions":3,"interval":15,"easiness":2.5,"due":"2026-03-29"},)"
                           R"("b":{"repetitions":0,"interval":1,"easiness":1.96,"due":"2026-03-09"}})"));

        // The second store reads the file for itself, so the first one's writes must have landed.
        // Without the wait it could find an older file or none.
        m_store->waitForWrites();
        LocalUserProgressRepository later(std::make_shared<PreferencesStore>(path()));
        const ReviewSchedule expected { { "a", { 3, 15, 2.5, QDate(2026, 3, 29) } },
            { "b", { 0, 1, 1.96, QDate(2026, 3, 9) } } };
        QVERIFY(await(later.getReviewSchedule()) == expected);
    }

    // Whatever is wrong with the stored schedule, it reads as empty or without the bad card, with
    // a warning; the other keys are untouched and the next card is stored.
    void anUnreadableScheduleReadsEmptyAndSparesTheRest_data()
    {
        QTest::addColumn<QString>("text");
        // An empty list here also tells the test that the value as a whole is unusable. A row
        // whose only card is bad would need more than this, since it would be taken for such a
        // value.
        QTest::addColumn<QStringList>("readable");
        QTest::addColumn<QString>("warning");
        // A member without its outer braces, for joining behind a bad card x. The bad card has to
        // come first, because the test cuts the text at the start of "g" to see that x stayed as
        // stored.
        const QString good = QStringLiteral(R"("g":{"repetitions":1,"interval":1,"easiness":2.5,"due":"2026-03-03"})");
        QTest::newRow("not JSON") << "{oops" << QStringList {} << "not a JSON object";
        QTest::newRow("not an object") << "[1,2]" << QStringList {} << "not a JSON object";
        QTest::newRow("a count as text") << R"({"x":{"repetitions":"2","interval":6,"easiness":2.5,"due":"2026-03-03"},)"
                + good + "}" << QStringList { "g" }
                                         << "review card of x";
        QTest::newRow("no due day") << R"({"x":{"repetitions":2,"interval":6,"easiness":2.5},)" + good + "}"
                                    << QStringList { "g" } << "review card of x";
        QTest::newRow("a day that is no date")
            << R"({"x":{"repetitions":2,"interval":6,"easiness":2.5,"due":"soon"},)" + good + "}" << QStringList { "g" }
            << "review card of x";
        // -6 has the right type, an integer, and is refused for its value alone.
        QTest::newRow("a negative gap") << R"({"x":{"repetitions":2,"interval":-6,"easiness":2.5,"due":"2026-03-03"},)"
                + good + "}" << QStringList { "g" }
                                        << "review card of x";
        QTest::newRow("a card that is no object")
            << "{\"x\":7," + good + "}" << QStringList { "g" } << "review card of x";
    }
    void anUnreadableScheduleReadsEmptyAndSparesTheRest()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, readable);
        QFETCH(QString, warning);
        const QString key = QStringLiteral("progress.review_schedule");
        // Comes before the planting because awaiting it opens the store. It also fills another
        // key, which must read the same afterwards.
        await(m_repository->addErrorLogQuestions({ "x", "g" }));
        m_store->setString(key, text);

        // An expected warning has to be announced before the call that gives it, and Qt Test fails
        // the test if it does not come. One announcement covers one message, which is why it is
        // repeated further down.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
        QCOMPARE(await(m_repository->getReviewSchedule()).keys(), readable);
        QCOMPARE(await(m_repository->getErrorLogQuestionIds()), (QStringList { "x", "g" }));

        // A value that is no object at all is set aside by the put and a new schedule begins; a
        // bad card is read around again on every read.
        const bool wholeValueUnreadable = readable.isEmpty();
        if (wholeValueUnreadable)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
        await(m_repository->putReviewCards({ { "n", { 1, 1, 2.5, QDate(2026, 3, 3) } } }));
        if (!wholeValueUnreadable)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QRegularExpression::escape(warning)));
        // The bad card x stays out, the good one is still there, and the new card n has joined it.
        QCOMPARE(await(m_repository->getReviewSchedule()).keys(), readable + QStringList { "n" });
        const std::optional<QString> setAside = m_store->getString(QStringLiteral("progress.review_schedule_unreadable"));
        if (wholeValueUnreadable) {
            // The unusable value is moved aside exactly as it was, so starting a new schedule
            // destroys nothing that had been stored.
            QCOMPARE(setAside, text);
        } else {
            // With just one bad card the schedule stays in use, so nothing is moved aside. The
            // check after this takes the planted text up to the comma before "g", that is the
            // opening brace and card x, and wants the new value to begin with it.
            QVERIFY(!setAside);
            // A bad card's text stays as it was stored.
            QVERIFY(m_store->getString(key)->startsWith(text.left(text.indexOf(QLatin1String(",\"g\"")))));
        }
    }

    void aScheduleOfAnotherKindReadsEmpty()
    {
        const QString key = QStringLiteral("progress.review_schedule");
        await(m_store->open());
        // A list of strings where a text is expected: the store can read it, but the schedule
        // cannot use it.
        m_store->setStringList(key, { "not", "text" });
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("wrong kind")));
        QVERIFY(await(m_repository->getReviewSchedule()).isEmpty());
        QCOMPARE(await(m_repository->getDisplayName()), QStringLiteral("Aspirant"));

        // The next card starts a new schedule; the value of the other kind is kept aside.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("wrong kind")));
        await(m_repository->putReviewCards({ { "n", { 1, 1, 2.5, QDate(2026, 3, 3) } } }));
        QCOMPARE(await(m_repository->getReviewSchedule()).keys(), QStringList { "n" });
        // The value set aside keeps its own kind, so it is read as a list here, whereas an
        // unreadable text is found with getString.
        QCOMPARE(m_store->getStringList(QStringLiteral("progress.review_schedule_unreadable")),
            (QStringList { "not", "text" }));
    }

    void removingFromTheErrorLogDropsTheCard()
    {
        const QString key = QStringLiteral("progress.review_schedule");
        // q1 and q2 get a card and q3 gets none, which gives the two cases that follow: a removal
        // that also drops a card and one that has none to drop.
        await(m_repository->addErrorLogQuestions({ "q1", "q2", "q3" }));
        await(m_repository->putReviewCards(
            { { "q1", { 1, 1, 2.5, QDate(2026, 3, 3) } }, { "q2", { 2, 6, 2.5, QDate(2026, 3, 9) } } }));

        // One call changes two keys, the error log and the schedule. The card of q2 must survive
        // it.
        await(m_repository->removeErrorLogQuestion(QStringLiteral("q1")));
        QCOMPARE(await(m_repository->getErrorLogQuestionIds()), (QStringList { "q2", "q3" }));
        QCOMPARE(await(m_repository->getReviewSchedule()).keys(), QStringList { "q2" });

        // Without a card there is nothing to drop: the schedule's text stays as it was.
        const std::optional<QString> before = m_store->getString(key);
        await(m_repository->removeErrorLogQuestion(QStringLiteral("q3")));
        QCOMPARE(m_store->getString(key), before);
    }

    void aCorruptStoreFailsEveryOperation()
    {
        // init has already built the store, yet this text still takes effect, because the file is
        // not read until the first operation.
        writeAll(path(), "{oops");
        QVERIFY(failsWith(m_repository->getDisplayName(), QStringLiteral("not valid JSON")));
        QVERIFY(failsWith(m_repository->toggleBookmark(QStringLiteral("a")), QStringLiteral("not valid JSON")));
        // Gives any write time to land before the file is compared. The failed toggle must not
        // have replaced the unreadable file with a new one, as that would wipe out everything
        // still in it.
        m_store->waitForWrites();
        QCOMPARE(readAll(path()), QByteArray("{oops"));
    }
};

QTEST_GUILESS_MAIN(LocalUserProgressRepositoryTest)
#include "tst_local_user_progress_repository.moc"

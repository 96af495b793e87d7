/*
 * Checks the test history from the calculations up to the page: ranking chapters by logged
 * mistakes, turning results into trend points, and formatting the rows. The model tests mostly
 * build a Progress of their own, with a separate store and provider, so they cannot affect one
 * another. The two page tests use the application's shared provider instead, because that is what
 * the page reads. Their order matters: the empty page has to be tested before the other one adds
 * results that stay for the rest of the run.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "core/navigation/navigation.h"
#include "core/providers/user_progress_provider.h"
#include "data/datasources/local/local_jee_repository.h"
#include "data/datasources/local/local_user_progress_repository.h"
#include "features/testhistory/score_trend_model.h"
#include "features/testhistory/test_history_model.h"
#include "features/testhistory/test_results_list_model.h"
#include "features/testhistory/weak_chapters.h"
#include "features/testhistory/weak_chapters_model.h"
#include "page_stack_host.h"
#include "scene_search.h"
#include "student_session.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QQuickView>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <ctime>

using namespace TestSupport;

namespace {

using Marks = QList<QPair<double, double>>; // score, totalMarks

// Seven chapters over the three subjects; c1 to c7 hold questions named after them (c3 → p3a,
// p3b, …), and two questions belong to a chapter that is not in the list.
const QByteArray chapters = R"([
    {"id":"c1","subjectId":"physics","name":"Kinematics"},
    {"id":"c2","subjectId":"physics","name":"Laws of Motion"},
    {"id":"c3","subjectId":"physics","name":"Rotational Motion"},
    {"id":"c4","subjectId":"chemistry","name":"Mole Concept"},
    {"id":"c5","subjectId":"chemistry","name":"Chemical Bonding"},
    {"id":"c6","subjectId":"maths","name":"Limits"},
    {"id":"c7","subjectId":"maths","name":"Matrices"}])";

// Builds one subject's question bank as JSON, with three questions for each chapter number. Prefix
// "p" with chapters 1, 2 and 3 gives p1a to p3c, nine questions, and physics gets two orphans on
// top, eleven in all.
QByteArray questions(const QString& subjectId, const QString& prefix, const QList<int>& chapterNumbers)
{
    QStringList entries;
    // Passing the three values in one arg() call replaces all the placeholders in a single pass,
    // so a percent sign inside a value would not be taken for another placeholder.
    auto entry = [&](const QString& id, const QString& chapterId) {
        entries.append(QStringLiteral(
            R"({"id":"%1","subjectId":"%2","chapterId":"%3","text":"?","options":["a","b"],"correctIndex":0})")
                           .arg(id, subjectId, chapterId));
    };
    for (int chapter : chapterNumbers) {
        for (QChar letter : QStringLiteral("abc"))
            entry(prefix + QString::number(chapter) + letter, QStringLiteral("c%1").arg(chapter));
    }
    // Their chapter "gone" is missing from the chapter list, which lets a test log a question that
    // exists while its chapter does not.
    if (subjectId == QLatin1String("physics")) {
        entry(QStringLiteral("orphan1"), QStringLiteral("gone"));
        entry(QStringLiteral("orphan2"), QStringLiteral("gone"));
    }
    return "[" + entries.join(QLatin1Char(',')).toUtf8() + "]";
}

// Makes a result with fixed filler values of 10 right, 5 wrong and percentile 90; tests that look
// at these overwrite them. The id joins the title and the time to the second, so results with the
// same title need different times to get different ids.
TestResult result(const QString& title, double score, double totalMarks, const QDateTime& taken)
{
    TestResult made;
    made.id = title + QLatin1Char('_') + taken.toString(Qt::ISODate);
    made.testId = title;
    made.testTitle = title;
    made.dateTaken = { taken, 0 };
    made.score = score;
    made.totalMarks = totalMarks;
    made.correctCount = 10;
    made.wrongCount = 5;
    made.percentile = 90.0;
    return made;
}

// A progress holder of its own over a store in a temporary folder.
struct Progress {
    // The order of the fields is essential: the store's path comes from the folder, the repository
    // is built on the store and the provider on the repository. Destruction runs the other way, so
    // the folder is removed last.
    QTemporaryDir dir;
    std::shared_ptr<PreferencesStore> store
        = std::make_shared<PreferencesStore>(dir.path() + QStringLiteral("/shared_preferences.json"));
    LocalUserProgressRepository repository { store };
    UserProgressProvider provider { repository };

    // Results given oldest first end up newest first, as the quiz adds them.
    void add(const Marks& marks)
    {
        // Results are spaced one day apart from a fixed date, so the order given is also the order
        // in time. Callers load the provider before they add to it.
        QDateTime taken(QDate(2026, 3, 1), QTime(9, 0));
        for (const auto& [score, total] : marks) {
            await(provider.addTestResult(result(QStringLiteral("Test"), score, total, taken)));
            taken = taken.addDays(1);
        }
    }
};

// Turns each row into "name|count|fraction" with two decimals, so a fraction of 2/3 is compared as
// 0.67 and not as an inexact double.
QStringList rowsOf(const WeakChaptersModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        const QModelIndex index = model.index(row);
        rows.append(QStringLiteral("%1|%2|%3")
                        .arg(index.data(WeakChaptersModel::ChapterNameRole).toString())
                        .arg(index.data(WeakChaptersModel::CountRole).toInt())
                        .arg(index.data(WeakChaptersModel::FractionRole).toDouble(), 0, 'f', 2));
    }
    return rows;
}

} // namespace

// The test history: weakest chapters from the error log, the score trend, the rows of results,
// and the page in a real scene.
class TestHistoryTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<StudentSession> m_student;
    // Used by the tests that work on models directly; the page gets its repository from the
    // service locator, which is set up over the same folder.
    std::unique_ptr<LocalJeeRepository> m_content;

    QString data(const char* name) const
    {
        return m_dir.path() + QStringLiteral("/assets/data/") + QLatin1String(name);
    }

private slots:
    void initTestCase()
    {
        // Stored times are shown in local time; pin the zone so the conversion shows.
        qputenv("TZ", "Asia/Kolkata");
        // Makes the C library read the changed TZ variable. It comes before any date is converted
        // in this run, because the row texts expect the offset of five and a half hours.
        tzset();
        copyFixtureAssets(m_dir.path());
        // Chapters and all three question banks are replaced together, since the ids in the banks
        // refer to these chapters.
        writeAll(data("chapters.json"), chapters);
        writeAll(data("questions_physics.json"), questions("physics", "p", { 1, 2, 3 }));
        writeAll(data("questions_chemistry.json"), questions("chemistry", "k", { 4, 5 }));
        writeAll(data("questions_maths.json"), questions("maths", "m", { 6, 7 }));
        m_content = std::make_unique<LocalJeeRepository>(m_dir.path());
        AppStartup::initialisePlatform();
        ServiceLocator::init({ m_dir.path(), m_dir.path() + QStringLiteral("/prefs.json") });
        m_student = std::make_unique<StudentSession>(m_dir.path() + QStringLiteral("/prefs.json"));
        m_student->signIn();
        await(UserProgressProvider::instance()->load());
    }

    void weakChapters_data()
    {
        QTest::addColumn<QStringList>("errorLog");
        QTest::addColumn<QStringList>("rows");
        // The counts are 3 for c3, 2 each for c5, c6 and c7, and 1 each for c1, c2 and c4. Five
        // rows are kept, so of the last three just c1, which was logged first, gets in. The
        // fraction is relative to the top count: 2/3 gives 0.67 and 1/3 gives 0.33.
        QTest::newRow("12 questions over 7 chapters")
            << QStringList { "p1a", "p3a", "k5a", "p3b", "m6a", "p2a", "k5b", "m7a", "p3c", "k4a", "m6b", "m7b" }
            << QStringList { "Rotational Motion|3|1.00", "Chemical Bonding|2|0.67", "Limits|2|0.67", "Matrices|2|0.67",
                   "Kinematics|1|0.33" };
        QTest::newRow("ties keep their first occurrence") << QStringList { "m7a", "p2a",
            "k4a" } << QStringList { "Matrices|1|1.00", "Laws of Motion|1|1.00", "Mole Concept|1|1.00" };
        // The unknown id is skipped without an error, and the two remaining questions both belong
        // to Kinematics.
        QTest::newRow("an id no longer in the bank")
            << QStringList { "p1a", "nope", "p1b" } << QStringList { "Kinematics|2|1.00" };
        // Both orphans are in the bank but their chapter has no name to show. They must not count
        // towards the top either, or the fraction of Laws of Motion would be 1/2.
        QTest::newRow("a question of a missing chapter")
            << QStringList { "orphan1", "orphan2", "p2a" } << QStringList { "Laws of Motion|1|1.00" };
        // Counting p1a twice would put both chapters at 2 and move Kinematics to the top, as it
        // was logged first.
        QTest::newRow("an id listed twice counts once") << QStringList { "p1a", "p1a", "p2a", "p2b" }
                                                        << QStringList { "Laws of Motion|2|1.00", "Kinematics|1|0.50" };
        QTest::newRow("empty error log") << QStringList {} << QStringList {};
    }
    void weakChapters()
    {
        QFETCH(QStringList, errorLog);
        QFETCH(QStringList, rows);
        WeakChaptersModel model;
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);
        // The ranking is done by the awaited function; the model just shows the entries it is
        // given.
        model.setEntries(await(loadWeakChapters(*m_content, errorLog)));
        QCOMPARE(rowsOf(model), rows);
    }

    void anEmptyErrorLogReadsNoBank()
    {
        QTemporaryDir broken;
        copyFixtureAssets(broken.path());
        writeAll(broken.path() + QStringLiteral("/assets/data/chapters.json"), "[{");
        LocalJeeRepository content(broken.path());
        // Shows first that the damaged file really is noticed when the log has an entry. The empty
        // log succeeding on the same repository then proves that it returns before reading the
        // bank.
        QVERIFY(failsWith(loadWeakChapters(content, { QStringLiteral("a") }), QStringLiteral("chapters.json")));
        QVERIFY(await(loadWeakChapters(content, {})).empty());
    }

    void theCardShowsOnlyWithEntries_data()
    {
        QTest::addColumn<QStringList>("errorLog");
        QTest::addColumn<bool>("brokenBank");
        QTest::addColumn<LoadState::Status>("status");
        QTest::addColumn<bool>("shows");
        QTest::addColumn<QStringList>("rows");
        QTest::newRow("entries") << QStringList { "p1a" } << false << LoadState::Ready << true
                                 << QStringList { "Kinematics|1|1.00" };
        QTest::newRow("empty log") << QStringList {} << false << LoadState::Ready << false << QStringList {};
        // A bank that cannot be read hides the card but does not fail the page, whose own load
        // state is checked separately below.
        QTest::newRow("unreadable bank") << QStringList { "p1a" } << true << LoadState::Failed << false << QStringList {};
    }
    void theCardShowsOnlyWithEntries()
    {
        QFETCH(QStringList, errorLog);
        QFETCH(bool, brokenBank);
        QFETCH(LoadState::Status, status);
        QFETCH(bool, shows);
        QFETCH(QStringList, rows);
        QTemporaryDir bank;
        copyFixtureAssets(bank.path());
        writeAll(bank.path() + QStringLiteral("/assets/data/chapters.json"), brokenBank ? "[{" : chapters);
        writeAll(bank.path() + QStringLiteral("/assets/data/questions_physics.json"), questions("physics", "p", { 1 }));
        LocalJeeRepository content(bank.path());
        Progress progress;
        await(progress.provider.load());
        // The log must be filled before the history model is created, because the model works out
        // the weak chapters once, from what it finds then.
        await(progress.provider.addErrorLogQuestions(errorLog));

        // Construction alone starts the loading; the test makes no further call and just waits for
        // the status.
        TestHistoryModel history(progress.provider, content);
        QTRY_COMPARE(history.weakChaptersLoad()->status(), status);
        QCOMPARE(history.showsWeakChapters(), shows);
        QCOMPARE(history.load()->status(), LoadState::Ready);
        // Computed once per page: a later error-log change leaves it as it was.
        await(progress.provider.addErrorLogQuestions({ QStringLiteral("p1b"), QStringLiteral("p1c") }));
        // Had the model followed the log, the two added questions would raise the Kinematics row
        // from a count of 1 to 3.
        QCOMPARE(rowsOf(*history.weakChapters()), rows);
    }

    void anUnreadableProgressFailsThePage()
    {
        Progress progress;
        // Written before anything has read the store, so the provider's first load meets the
        // damaged text.
        writeAll(progress.store->filePath(), "{ not json");
        TestHistoryModel history(progress.provider, *m_content);
        QTRY_COMPARE(history.load()->status(), LoadState::Failed);
        QVERIFY(!history.load()->errorText().isEmpty());
        QVERIFY(!history.showsWeakChapters());
        // The progress is read once per run, so trying again fails the same way, without a spinner.
        await(history.open());
        QCOMPARE(history.load()->status(), LoadState::Failed);
    }

    void trend_data()
    {
        QTest::addColumn<Marks>("marks"); // oldest first
        QTest::addColumn<QList<qreal>>("points");
        QTest::addColumn<QString>("averageText");
        QTest::addColumn<bool>("showsChart");
        QTest::addColumn<QString>("lastPointText");
        // With no results the average still reads 0% instead of being blank, and the last point is
        // asked for at index -1, which must give an empty text.
        QTest::newRow("none") << Marks {} << QList<qreal> {} << "Avg 0%" << false << "";
        // A single result has a point and an average, but a line needs two points, so the chart
        // stays hidden.
        QTest::newRow("one") << Marks { { 30, 60 } } << QList<qreal> { 50 } << "Avg 50%" << false << "50%";
        // A score of -6 out of 60 would be -10%, but points are limited to 0 at the bottom. The
        // average uses the limited value: (0 + 50) / 2 is 25, where the raw one would give 20.
        QTest::newRow("negative score") << Marks { { -6, 60 }, { 30, 60 } } << QList<qreal> { 0, 50 } << "Avg 25%"
                                        << true << "50%";
        // A total of 0 marks counts as 0% and avoids a division by zero, yet the result still
        // takes part in the average: (50 + 0) / 2 is 25.
        QTest::newRow("no marks to get") << Marks { { 45, 90 }, { 10, 0 } } << QList<qreal> { 50, 0 } << "Avg 25%"
                                         << true << "0%";
        // 75 out of 60 would be 125% and is held at 100, so the average is (100 + 30) / 2, which
        // is 65.
        QTest::newRow("above full marks")
            << Marks { { 75, 60 }, { 18, 60 } } << QList<qreal> { 100, 30 } << "Avg 65%" << true << "30%";
        // The average is taken from the unrounded points: 20, 50 and 33.33 add up to 103.33, a
        // third of that is 34.44, and the text shows 34%.
        QTest::newRow("average of three") << Marks { { 12, 60 }, { 30, 60 }, { 20, 60 } }
                                          << QList<qreal> { 20, 50, 100.0 / 3 } << "Avg 34%" << true << "33%";
    }
    void trend()
    {
        QFETCH(Marks, marks);
        QFETCH(QList<qreal>, points);
        QFETCH(QString, averageText);
        QFETCH(bool, showsChart);
        QFETCH(QString, lastPointText);
        Progress progress;
        await(progress.provider.load());
        // Created while there are no results yet, so the points below can come only through the
        // provider's change notifications.
        ScoreTrendModel trend(progress.provider);
        QSignalSpy chartShown(&trend, &ScoreTrendModel::showsChartChanged);
        progress.add(marks);
        QCOMPARE(trend.points().size(), points.size());
        // qFuzzyCompare does not work when one side is 0, which is a valid point here, so 1 is
        // added to both sides.
        for (qsizetype i = 0; i < points.size(); ++i)
            QVERIFY2(qFuzzyCompare(1 + trend.points()[i], 1 + points[i]), qPrintable(QString::number(i)));
        QCOMPARE(trend.averageText(), averageText);
        QCOMPARE(trend.showsChart(), showsChart);
        // The signal belongs to the step from one result to two. A third result leaves the chart
        // shown and must not signal again.
        QCOMPARE(chartShown.count(), showsChart ? 1 : 0);
        // Points run from oldest to newest, the reverse of the result rows, so the last index is
        // the latest result.
        QCOMPARE(trend.pointText(int(points.size()) - 1), lastPointText);
        QCOMPARE(trend.title(), QStringLiteral("Score trend"));
    }

    void rowTexts_data()
    {
        QTest::addColumn<QDateTime>("taken");
        QTest::addColumn<int>("correct");
        QTest::addColumn<int>("wrong");
        QTest::addColumn<double>("score");
        QTest::addColumn<double>("percentile");
        QTest::addColumn<QString>("scoreText");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("percentileText");
        // Accuracy counts attempted questions only: 35 right of 55 is 63.6%, shown as 64%. The
        // percentile keeps one decimal, so 96.54 becomes 96.5.
        QTest::newRow("afternoon") << QDateTime(QDate(2026, 3, 7), QTime(16, 5)) << 35 << 20 << 120.0 << 96.54 << "120"
                                   << "Mar 7, 2026 · 4:05 PM · Accuracy 64%"
                                   << "96.5%ile";
        // With nothing attempted the accuracy would be 0 divided by 0; the text has to read 0%.
        QTest::newRow("nothing attempted") << QDateTime(QDate(2025, 12, 25), QTime(9, 0)) << 0 << 0 << 0.0 << 0.0 << "0"
                                           << "Dec 25, 2025 · 9:00 AM · Accuracy 0%"
                                           << "0.0%ile";
        // Seven minutes past midnight is 12:07 AM on the 12-hour clock, a negative score keeps its
        // sign, and 99.96 rounds up to 100.0.
        QTest::newRow("after midnight, below zero")
            << QDateTime(QDate(2026, 1, 1), QTime(0, 7)) << 0 << 6 << -6.0 << 99.96 << "-6"
            << "Jan 1, 2026 · 12:07 AM · Accuracy 0%"
            << "100.0%ile";
        // 10:35 in UTC is 16:05 in the pinned zone, so the row reads 4:05 PM. One right of three
        // gives 33%.
        QTest::newRow("stored in UTC") << QDateTime(QDate(2026, 3, 7), QTime(10, 35), Qt::UTC) << 1 << 2 << 3.0 << 50.0
                                       << "3"
                                       << "Mar 7, 2026 · 4:05 PM · Accuracy 33%"
                                       << "50.0%ile";
    }
    void rowTexts()
    {
        QFETCH(QDateTime, taken);
        QFETCH(int, correct);
        QFETCH(int, wrong);
        QFETCH(double, score);
        QFETCH(double, percentile);
        Progress progress;
        await(progress.provider.load());
        TestResult made = result(QStringLiteral("JEE Main Full Mock 1"), score, 300, taken);
        made.correctCount = correct;
        made.wrongCount = wrong;
        made.percentile = percentile;
        await(progress.provider.addTestResult(made));
        // The model is created after the result was added, so it also has to pick up what the
        // provider already holds.
        TestResultsListModel rows(progress.provider);
        const QModelIndex row = rows.index(0);
        // QTEST compares with the column of that name in the current data row, which saves
        // fetching the expected texts separately.
        QTEST(row.data(TestResultsListModel::ScoreTextRole).toString(), "scoreText");
        QCOMPARE(row.data(TestResultsListModel::TitleRole).toString(), QStringLiteral("JEE Main Full Mock 1"));
        QTEST(row.data(TestResultsListModel::DetailRole).toString(), "detail");
        QTEST(row.data(TestResultsListModel::PercentileTextRole).toString(), "percentileText");
    }

    // Only a timed result says how long a question took on average; an older one says nothing.
    void averageTimePerQuestion_data()
    {
        QTest::addColumn<TestResult::QuestionSeconds>("times");
        QTest::addColumn<QString>("text");
        // No times at all gives an empty text, unlike the last row, where a time of 0 was recorded
        // and 0s is shown.
        QTest::newRow("stored before times were kept") << TestResult::QuestionSeconds {} << "";
        QTest::newRow("a minute each") << TestResult::QuestionSeconds { { "a", 30 }, { "b", 90 } }
                                       << "1m 0s per question";
        // 10 and 11 seconds average 10.5, which is shown as 11s.
        QTest::newRow("halves round up") << TestResult::QuestionSeconds { { "a", 10 }, { "b", 11 } }
                                         << "11s per question";
        // The question with 0 seconds still counts in the divisor: 144 / 2 is 72 seconds, or 1m
        // 12s.
        QTest::newRow("untouched questions count")
            << TestResult::QuestionSeconds { { "a", 144 }, { "b", 0 } } << "1m 12s per question";
        QTest::newRow("all at zero") << TestResult::QuestionSeconds { { "a", 0 } } << "0s per question";
    }
    void averageTimePerQuestion()
    {
        QFETCH(TestResult::QuestionSeconds, times);
        Progress progress;
        await(progress.provider.load());
        TestResult made = result(QStringLiteral("Mock"), 10, 60, QDateTime(QDate(2026, 3, 7), QTime(16, 5)));
        made.questionSeconds = times;
        await(progress.provider.addTestResult(made));
        TestResultsListModel rows(progress.provider);
        QTEST(rows.index(0).data(TestResultsListModel::AverageTimeTextRole).toString(), "text");
    }

    void theRowsFollowTheProgress()
    {
        Progress progress;
        // Stored before the holder reads them: the first load fills the list at once.
        await(progress.store->open());
        const QDateTime monday(QDate(2026, 3, 2), QTime(9, 0));
        // The older result is stored first, yet after loading the newer one has to be row 0.
        progress.store->setStringList(QStringLiteral("progress.test_results"),
            { result(QStringLiteral("Older"), 10, 60, monday).toStoredText(),
                result(QStringLiteral("Newer"), 20, 60, monday.addDays(1)).toStoredText() });
        TestResultsListModel rows(progress.provider);
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
        QSignalSpy inserts(&rows, &QAbstractItemModel::rowsInserted);
        // The model does not load by itself; it stays empty until the provider's load announces
        // the results.
        QCOMPARE(rows.rowCount(), 0);
        await(progress.provider.load());
        // The first load is announced as one reset, in contrast to the single inserted row
        // expected for a later result.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(rows.rowCount(), 2);
        QCOMPARE(rows.index(0).data(TestResultsListModel::TitleRole).toString(), QStringLiteral("Newer"));

        // A new result, even an older one, is one row inserted at the top.
        await(progress.provider.addTestResult(result(QStringLiteral("Latest"), 30, 60, monday.addDays(-7))));
        // The reset count has to stay at 1, since another reset would make an open list rebuild
        // all its rows. Arguments 1 and 2 of rowsInserted are the first and last new row.
        QCOMPARE(resets.count(), 1);
        QCOMPARE(inserts.count(), 1);
        QCOMPARE(inserts.first().at(1).toInt(), 0);
        QCOMPARE(inserts.first().at(2).toInt(), 0);
        QCOMPARE(rows.rowCount(), 3);
        QCOMPARE(rows.index(0).data(TestResultsListModel::TitleRole).toString(), QStringLiteral("Latest"));
        QCOMPARE(rows.index(2).data(TestResultsListModel::TitleRole).toString(), QStringLiteral("Older"));
    }

    void thePageWithoutResultsShowsItsEmptyState()
    {
        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"));
        QVERIFY(stack);
        Navigation::instance()->push(Navigation::TestHistory);
        QQuickItem* page = nullptr;
        // The current item is fetched again on each try, because the pushed page may not be on the
        // stack yet; page keeps the last one found.
        QTRY_VERIFY((page = stack->property("currentItem").value<QQuickItem*>())
            && page->objectName() == QLatin1String("testHistoryScreen"));
        auto* empty = findInScene<QQuickItem>(page, QStringLiteral("historyEmpty"));
        QVERIFY(empty);
        // The state shows after the progress has been read, so its visibility is awaited, while
        // the list can be checked at once afterwards.
        QTRY_VERIFY(empty->isVisible());
        QCOMPARE(findInScene(empty, QStringLiteral("emptyStateTitle"))->property("text").toString(),
            QStringLiteral("No attempts yet"));
        QVERIFY(!findInScene<QQuickItem>(page, QStringLiteral("historyList"))->isVisible());
    }

    void thePageShowsTheRowsAndTheTrend()
    {
        UserProgressProvider* progress = UserProgressProvider::instance();
        // The error log is filled before the page opens, because the weakest chapters are worked
        // out once for each page.
        await(progress->addErrorLogQuestions({ QStringLiteral("p3a"), QStringLiteral("k4a"), QStringLiteral("p3b") }));
        // Added in this order, Mock Test 2 is the newer one and takes row 0. The points are 50 and
        // 80, so the average below is 65%.
        await(progress->addTestResult(result(QStringLiteral("Weekly Test 1"), 30, 60, QDateTime::currentDateTime())));
        await(progress->addTestResult(result(QStringLiteral("Mock Test 2"), 48, 60, QDateTime::currentDateTime())));

        QQuickView view;
        QQuickItem* stack = showPageStack(view, QStringLiteral("Item"));
        QVERIFY(stack);
        Navigation::instance()->push(Navigation::TestHistory);
        QQuickItem* page = nullptr;
        QTRY_VERIFY((page = stack->property("currentItem").value<QQuickItem*>())
            && page->objectName() == QLatin1String("testHistoryScreen"));
        QTRY_VERIFY(findInScene<QQuickItem>(page, QStringLiteral("historyList"))->isVisible());
        QVERIFY(!findInScene<QQuickItem>(page, QStringLiteral("historyEmpty"))->isVisible());
        // Gives an empty text while the row does not exist yet, so the waiting comparison can try
        // again and does not touch a null item.
        auto titleOfRow = [&](int row) {
            QObject* found = findInScene(page, QStringLiteral("resultRow_%1").arg(row));
            return found ? findInScene(found, QStringLiteral("resultTitle"))->property("text").toString() : QString();
        };
        QTRY_COMPARE(titleOfRow(0), QStringLiteral("Mock Test 2"));
        QCOMPARE(titleOfRow(1), QStringLiteral("Weekly Test 1"));
        QVERIFY(findInScene(page, QStringLiteral("trendAverage")));
        QCOMPARE(
            findInScene(page, QStringLiteral("trendAverage"))->property("text").toString(), QStringLiteral("Avg 65%"));
        // Two results are enough for the chart, so the hint has to be hidden.
        QVERIFY(!findInScene<QQuickItem>(page, QStringLiteral("trendHint"))->isVisible());
        QTRY_VERIFY(findInScene(page, QStringLiteral("scoreTrendChart")));
        QTRY_VERIFY(findInScene<QQuickItem>(page, QStringLiteral("weakestChaptersCard"))->isVisible());

        // A result finished meanwhile comes in at the top of the open page, with its time per question.
        TestResult timed = result(QStringLiteral("Daily Practice"), 60, 60, QDateTime::currentDateTime());
        // 40 and 50 seconds average 45. The earlier results carry no times, which is why row 1
        // must hide its text.
        timed.questionSeconds = { { QStringLiteral("a"), 40 }, { QStringLiteral("b"), 50 } };
        await(progress->addTestResult(timed));
        QTRY_COMPARE(titleOfRow(0), QStringLiteral("Daily Practice"));
        auto averageOfRow = [&](int row) {
            return findInScene<QQuickItem>(
                findInScene(page, QStringLiteral("resultRow_%1").arg(row)), QStringLiteral("resultAverageTime"));
        };
        // The page was never reopened, so the new row and the average both come from the
        // provider's notifications: 50, 80 and 100 give 76.67, shown as 77%.
        QCOMPARE(averageOfRow(0)->property("text").toString(), QStringLiteral("45s per question"));
        QVERIFY(averageOfRow(0)->isVisible());
        QVERIFY(!averageOfRow(1)->isVisible());
        QCOMPARE(
            findInScene(page, QStringLiteral("trendAverage"))->property("text").toString(), QStringLiteral("Avg 77%"));
    }
};

QTEST_MAIN(TestHistoryTest)
#include "tst_test_history.moc"

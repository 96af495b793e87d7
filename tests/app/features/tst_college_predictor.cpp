/*
 * Checks the college predictor from the text of the rank up to the list on the page. The first
 * tests call parseRank and predictColleges directly with tables of cases, and the later ones drive
 * CollegePredictorModel over a repository that reads JSON files. initTestCase fills a temporary
 * folder and builds the repository that most model tests share. The test for late answers wraps it
 * in a delay, and the one for failed reads uses a folder of its own, so the shared files stay
 * intact.
 */
#include "core/app_startup.h"
#include "core/di/service_locator.h"
#include "data/datasources/local/local_jee_repository.h"
#include "delayed_jee_repository.h"
#include "features/rank/college_prediction.h"
#include "features/rank/college_predictor_model.h"
#include "features/rank/rank_predictor_model.h"
#include "test_support.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// The branch is the same for every row, as the tests that use this helper look at institute, type,
// category and closing rank.
CollegeCutoff cutoff(const QString& institute, const QString& type, const QString& category, qint64 closingRank)
{
    return { institute, type, QStringLiteral("Computer Science"), category, closingRank };
}

const std::vector<CollegeCutoff>& sampleCutoffs()
{
    // The rows are out of rank order on purpose, so an ascending result has to come from
    // predictColleges. The list is static, which keeps the returned reference valid after the
    // call.
    static const std::vector<CollegeCutoff> rows {
        cutoff("NIT Trichy", "NIT", "General", 9000),
        cutoff("IIT Delhi", "IIT", "General", 3000),
        cutoff("IIT Madras", "IIT", "OBC-NCL", 4500),
        cutoff("IIIT Hyderabad", "IIIT", "General", 4500),
        cutoff("IIT Kanpur", "IIT", "General", 12000),
    };
    return rows;
}

// Keeps the order of the rows, so comparing the names also checks the sorting.
QStringList institutes(const std::vector<CollegeCutoff>& rows)
{
    QStringList names;
    for (const CollegeCutoff& row : rows)
        names.append(row.institute);
    return names;
}

QByteArray cutoffsJson()
{
    // Three General rows close at 3000, 4500 and 9000 and one EWS row at 7000. The counts expected
    // by the model tests follow from these, and the rows are again unsorted.
    return R"([
  {"institute": "NIT Warangal", "instituteType": "NIT", "branch": "Civil Engineering", "category": "General", "closingRank": 9000},
  {"institute": "IIT Bombay", "instituteType": "IIT", "branch": "Electrical Engineering", "category": "General", "closingRank": 4500},
  {"institute": "IIT Roorkee", "instituteType": "IIT", "branch": "Chemical Engineering", "category": "EWS", "closingRank": 7000},
  {"institute": "IIT Delhi", "instituteType": "IIT", "branch": "Mathematics and Computing", "category": "General", "closingRank": 3000}
])";
}

} // namespace

// The college predictor: reading the rank, choosing the options, and the page's model over real
// content files in a temporary folder.
class CollegePredictorTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir, so the repository is destroyed before the folder it reads from is
    // removed.
    std::unique_ptr<LocalJeeRepository> m_content;

private slots:
    void initTestCase()
    {
        copyFixtureAssets(m_dir.path());
        // Written after the fixtures are copied, so that these cutoffs are the ones left in the
        // folder.
        writeAll(m_dir.path() + QStringLiteral("/assets/data/college_cutoffs.json"), cutoffsJson());
        AppStartup::initialisePlatform();
        m_content = std::make_unique<LocalJeeRepository>(m_dir.path());
    }

    void readingTheRank_data()
    {
        // An expected rank of 0 stands for a text that gives no rank, as real ranks begin at 1.
        // Spaces around the number are accepted, but signs, separators and inner spaces are not.
        QTest::addColumn<QString>("text");
        QTest::addColumn<qint64>("rank");
        QTest::newRow("plain") << "4500" << qint64(4500);
        QTest::newRow("spaces around") << "  5501 \t" << qint64(5501);
        QTest::newRow("one") << "1" << qint64(1);
        QTest::newRow("thousands separator") << "4,500" << qint64(0);
        QTest::newRow("decimal point") << "4500.0" << qint64(0);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("negative") << "-12" << qint64(0);
        QTest::newRow("empty") << "" << qint64(0);
        QTest::newRow("blank") << "   " << qint64(0);
        QTest::newRow("words") << "top 100" << qint64(0);
        QTest::newRow("space inside") << "45 00" << qint64(0);
    }
    void readingTheRank()
    {
        QFETCH(QString, text);
        QFETCH(qint64, rank);
        QCOMPARE(parseRank(text).value_or(0), rank);
    }

    void choosingTheOptions_data()
    {
        QTest::addColumn<qint64>("rank");
        QTest::addColumn<QString>("category");
        QTest::addColumn<QStringList>("expected");
        // Rank 4500 drops IIT Delhi, which closes at 3000, and keeps IIIT Hyderabad, which closes
        // at exactly 4500. IIT Madras closes at 4500 too but belongs to another category.
        QTest::newRow("equal closing rank counts, ascending")
            << qint64(4500) << "General" << QStringList { "IIIT Hyderabad", "NIT Trichy", "IIT Kanpur" };
        QTest::newRow("a top rank reaches every option of its category")
            << qint64(1) << "General" << QStringList { "IIT Delhi", "IIIT Hyderabad", "NIT Trichy", "IIT Kanpur" };
        QTest::newRow("another category's rows never count") << qint64(100) << "OBC-NCL" << QStringList { "IIT Madras" };
        // One more than 12000, the highest closing rank in the sample, so nothing is left.
        QTest::newRow("a rank beyond every closing rank") << qint64(12001) << "General" << QStringList {};
        QTest::newRow("a category without rows") << qint64(1) << "ST" << QStringList {};
        QTest::newRow("the category is compared exactly") << qint64(1) << "general" << QStringList {};
    }
    void choosingTheOptions()
    {
        QFETCH(qint64, rank);
        QFETCH(QString, category);
        QFETCH(QStringList, expected);
        QCOMPARE(institutes(predictColleges(sampleCutoffs(), rank, category)), expected);
    }

    void aSearchListsTheOptionsBestFirst()
    {
        CollegePredictorModel model(*m_content);
        // Watches the list model from before the first search and aborts the test if a change of
        // rows breaks the rules of Qt's item models.
        QAbstractItemModelTester tester(model.matches(), QAbstractItemModelTester::FailureReportingMode::Fatal);
        // Prefilling writes the rank into the text but starts no search.
        model.prefillRank(4500);
        QCOMPARE(model.rankText(), QStringLiteral("4500"));
        QVERIFY(!model.searched());

        await(model.predict());
        QVERIFY(model.searched());
        QVERIFY(!model.busy());
        // No category has been set, so this also relies on the model starting with General. For
        // rank 4500 that leaves the rows closing at 4500 and 9000, as 3000 is too low and the 7000
        // row is EWS.
        QCOMPARE(model.countLine(), QStringLiteral("2 possible options"));
        const CollegeMatchesModel& matches = *model.matches();
        const QHash<int, QByteArray> roles = matches.roleNames();
        // Finds a role's number from its name, the way a QML delegate refers to it, so the test
        // does not depend on the numbers.
        auto at = [&](int row, const char* role) { return matches.index(row).data(roles.key(role)); };
        QCOMPARE(matches.rowCount(), 2);
        QCOMPARE(at(0, "institute").toString(), QStringLiteral("IIT Bombay"));
        QCOMPARE(at(0, "branch").toString(), QStringLiteral("Electrical Engineering"));
        QCOMPARE(at(0, "closingRankText").toString(), QStringLiteral("~4500"));
        QVERIFY(at(0, "iit").toBool());
        QCOMPARE(at(1, "instituteType").toString(), QStringLiteral("NIT"));
        QVERIFY(!at(1, "iit").toBool());

        // Editing the rank keeps the list; any category choice, the chosen one too, removes it.
        model.setRankText(QStringLiteral("1"));
        QVERIFY(model.searched());
        // Attached after the first search, so it counts just the one change that the category
        // choice causes.
        QSignalSpy searched(&model, &CollegePredictorModel::searchedChanged);
        model.setCategory(QStringLiteral("General"));
        QVERIFY(!model.searched());
        QCOMPARE(matches.rowCount(), 0);
        QCOMPARE(searched.count(), 1);

        // The file has no SC rows. The search still counts as done with 0 matches, which differs
        // from the state in which no search has been made.
        model.setCategory(QStringLiteral("SC"));
        await(model.predict());
        QVERIFY(model.searched());
        QCOMPARE(model.matchCount(), 0);
    }

    void onlyTheExactTypeIitIsMarked_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<bool>("iit");
        QTest::newRow("IIT") << "IIT" << true;
        QTest::newRow("IIIT") << "IIIT" << false;
        QTest::newRow("lower case") << "iit" << false;
        QTest::newRow("NIT") << "NIT" << false;
    }
    void onlyTheExactTypeIitIsMarked()
    {
        QFETCH(QString, type);
        QFETCH(bool, iit);
        CollegeMatchesModel matches;
        matches.setMatches({ cutoff("X", type, "General", 10) });
        QCOMPARE(matches.index(0).data(matches.roleNames().key("iit")).toBool(), iit);
    }

    void aTextThatIsNoRankDoesNothing()
    {
        CollegePredictorModel model(*m_content);
        // With no change of the busy flag for any of these texts, predict must have returned
        // before it started any work.
        QSignalSpy busy(&model, &CollegePredictorModel::busyChanged);
        for (const char* text : { "4,500", "4500.0", "0", "-3", "" }) {
            model.setRankText(QString::fromLatin1(text));
            await(model.predict());
        }
        QCOMPARE(busy.count(), 0);
        QVERIFY(!model.searched());
        // The loop ends with an empty text, and prefilling 0 must leave it empty instead of
        // writing "0".
        model.prefillRank(0);
        QCOMPARE(model.rankText(), QString());
    }

    void anOutcomeForACategoryChosenAwayIsDropped()
    {
        // The delay leaves time to change the category while the first answer is still on its way.
        DelayedJeeRepository slow(*m_content, std::chrono::milliseconds(30));
        CollegePredictorModel model(slow);
        model.setRankText(QStringLiteral("100"));
        // Started without waiting, unlike await(model.predict()), so the test goes on while the
        // model is busy.
        model.runPredict();
        QVERIFY(model.busy());
        model.setCategory(QStringLiteral("EWS"));
        // Runs the event loop until the flag drops. Rank 100 would have matched all three General
        // rows, so a list that stays unsearched shows that the outcome was discarded.
        QTRY_VERIFY(!model.busy());
        QVERIFY(!model.searched());
    }

    // The reference files cannot be read: the busy state ends and the reason is shown, and the
    // next successful try clears it.
    void aFailedReadShowsItsReason()
    {
        QTemporaryDir broken;
        copyFixtureAssets(broken.path());
        // The two files fail in different ways: this one is JSON cut off in the middle, while the
        // next is valid JSON with a number under "rows".
        writeAll(broken.path() + QStringLiteral("/assets/data/college_cutoffs.json"), "[{");
        writeAll(broken.path() + QStringLiteral("/assets/data/rank_cutoffs.json"), "{\"rows\": 3}");
        LocalJeeRepository content(broken.path());

        CollegePredictorModel colleges(content);
        colleges.setRankText(QStringLiteral("10"));
        await(colleges.predict());
        QVERIFY(!colleges.busy());
        QVERIFY(!colleges.searched());
        QVERIFY2(colleges.errorText().contains(QStringLiteral("college_cutoffs.json")), qPrintable(colleges.errorText()));

        RankPredictorModel rank(content);
        await(rank.predict());
        QVERIFY(!rank.busy());
        QVERIFY(!rank.hasEstimate());
        QVERIFY2(
            rank.errorText().startsWith(QStringLiteral("Could not estimate the rank: ")), qPrintable(rank.errorText()));

        // Repairs the file under the same repository and model, so the second try has to read it
        // again and not repeat the earlier failure.
        writeAll(broken.path() + QStringLiteral("/assets/data/college_cutoffs.json"), cutoffsJson());
        await(colleges.predict());
        QCOMPARE(colleges.errorText(), QString());
        // Rank 10 lies below all closing ranks, so the three General rows match and the EWS row
        // stays out.
        QCOMPARE(colleges.matchCount(), 3);
    }
};

QTEST_MAIN(CollegePredictorTest)
#include "tst_college_predictor.moc"

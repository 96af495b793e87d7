/*
 * Checks how marks become a percentile and a rank by linear interpolation between neighbouring
 * cutoff rows. Most cases are table rows passed to the static estimateFrom, which works on given
 * rows and needs no repository. The last test goes through an estimator with a repository over a
 * directory of files, to cover reading the table and handing on a failure.
 */
#include "core/utils/rank_estimator.h"
#include "data/datasources/local/local_jee_repository.h"
#include "test_support.h"

#include <QTemporaryDir>

using namespace TestSupport;

namespace {

// The marks stand as 250, 100, 200 on purpose: the expected results hold only if the order of the
// rows does not matter.
const std::vector<RankCutoff> general2025 {
    { 2025, QStringLiteral("General"), 250, 99.9, 1000 },
    { 2025, QStringLiteral("General"), 100, 90.0, 100000 },
    { 2025, QStringLiteral("General"), 200, 99.0, 10000 },
};

// Adds a category that exists only in an older year, for the cases where the latest year has no
// rows for it.
std::vector<RankCutoff> withOlderEws()
{
    auto rows = general2025;
    rows.push_back({ 2024, QStringLiteral("EWS"), 180, 98.0, 3000 });
    rows.push_back({ 2024, QStringLiteral("EWS"), 60, 80.0, 30000 });
    return rows;
}

} // namespace

// Lets a QVariant hold the rows, which addColumn and QFETCH require.
Q_DECLARE_METATYPE(std::vector<RankCutoff>)

class RankEstimatorTest : public QObject {
    Q_OBJECT

private slots:
    void estimates_data()
    {
        QTest::addColumn<std::vector<RankCutoff>>("rows");
        QTest::addColumn<double>("marks");
        QTest::addColumn<QString>("category");
        QTest::addColumn<double>("percentile");
        QTest::addColumn<qint64>("rank");

        QTest::newRow("above the top is clamped") << general2025 << 300.0 << "General" << 99.9 << qint64(1000);
        // Halfway between the two points: 99.9 and 99.0 give 99.45, and ranks 1000 and 10000 give
        // 5500.
        QTest::newRow("between 250 and 200") << general2025 << 225.0 << "General" << 99.45 << qint64(5500);
        QTest::newRow("between 200 and 100") << general2025 << 150.0 << "General" << 94.5 << qint64(55000);
        QTest::newRow("below the bottom is clamped") << general2025 << 40.0 << "General" << 90.0 << qint64(100000);
        QTest::newRow("exactly on a point") << general2025 << 200.0 << "General" << 99.0 << qint64(10000);
        QTest::newRow("negative marks") << general2025 << -12.0 << "General" << 90.0 << qint64(100000);
        // No rows gives zeros, not an error, so a caller has to treat rank 0 as no estimate.
        QTest::newRow("no rows") << std::vector<RankCutoff> {} << 150.0 << "General" << 0.0 << qint64(0);
        // With no SC rows both years are mixed, and 150 falls between 180 and 100. The share is
        // 50/80 = 0.625, so the percentile is 90 + 0.625 * 8 = 95 and the rank 100000 - 0.625 *
        // 97000 = 39375.
        QTest::newRow("unknown category uses every row") << withOlderEws() << 150.0 << "SC" << 95.0 << qint64(39375);
        QTest::newRow("category missing in the latest year uses its older rows")
            << withOlderEws() << 150.0 << "EWS" << 93.5 << qint64(9750);
        // A match with EWS would stop at its top row and give 98.0 and 3000; ews matches nothing,
        // so all rows are used.
        QTest::newRow("letter case matters") << withOlderEws() << 200.0 << "ews" << 99.0 << qint64(10000);
        QTest::newRow("a single row answers everything")
            << std::vector<RankCutoff> { { 2025, QStringLiteral("ST"), 80, 70.0, 5000 } } << 250.0 << "ST" << 70.0
            << qint64(5000);
        // Halfway between ranks 10 and 11 is 10.5, which becomes 11.
        QTest::newRow("a half rank rounds up") << std::vector<RankCutoff> {
            { 2025, QStringLiteral("General"), 2, 99.0, 10 }, { 2025, QStringLiteral("General"), 0, 50.0, 11 }
        } << 1.0 << "General" << 74.5 << qint64(11);
        // Marks of 50 lie between the second row of 100 and the row of 0, giving (90 + 10) / 2 =
        // 50 and (200 + 1000) / 2 = 600. Using the first row of 100 would give 52.5 and 550.
        QTest::newRow("equal marks take the first pair") << std::vector<RankCutoff> {
            { 2025, QStringLiteral("General"), 100, 95.0, 100 }, { 2025, QStringLiteral("General"), 100, 90.0, 200 },
            { 2025, QStringLiteral("General"), 0, 10.0, 1000 }
        } << 50.0 << "General" << 50.0 << qint64(600);
    }

    void estimates()
    {
        QFETCH(std::vector<RankCutoff>, rows);
        QFETCH(double, marks);
        QFETCH(QString, category);
        QFETCH(double, percentile);
        QFETCH(qint64, rank);
        const RankEstimate estimate = RankEstimator::estimateFrom(rows, marks, category);
        // qFuzzyCompare is relative and does not work against zero, which the row without cutoffs
        // expects, so 1 is added to both sides.
        QVERIFY2(qFuzzyCompare(1.0 + estimate.percentile, 1.0 + percentile),
            qPrintable(QString::number(estimate.percentile, 'g', 17)));
        QCOMPARE(estimate.rank, rank);
    }

    void estimateReadsTheShippedTableAndPassesItsFailureOn()
    {
        QTemporaryDir root;
        copyFixtureAssets(root.path());
        LocalJeeRepository repository(root.path());
        RankEstimator estimator(repository);
        // No category is passed, and the result matches the General row for 225 marks in the table
        // above.
        const RankEstimate estimate = await(estimator.estimate(225.0));
        QCOMPARE(estimate.rank, qint64(5500));

        QTemporaryDir empty;
        LocalJeeRepository missing(empty.path());
        RankEstimator failing(missing);
        // The missing file must surface as an error that names it, not as the zero estimate that
        // an empty table gives.
        QVERIFY(failsWith(failing.estimate(100.0), QStringLiteral("rank_cutoffs.json")));
    }
};

QTEST_GUILESS_MAIN(RankEstimatorTest)
#include "tst_rank_estimator.moc"

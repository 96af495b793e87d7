/*
 * Checks how the start-up benchmark reads a child's output and reduces several runs to figures,
 * then runs real programs through the same path. The first tests use made-up output and runs with
 * exact expected numbers. The last three start the host offscreen and check its reports loosely,
 * since real times and memory vary.
 */
#include "first_frame_report.h"
#include "startup/bare_window_install.h"
#include "startup/child_run.h"
#include "startup/startup_figures.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

namespace {

using Clock = std::chrono::steady_clock;

// Builds the line a child prints for its first frame: the prefix, then the steady clock's time in
// nanoseconds. The parser subtracts the spawn time on the same clock, so both must use
// steady_clock.
QByteArray frameLine(Clock::time_point at)
{
    return QByteArray(FirstFrameReport::linePrefix)
        + QByteArray::number(qint64(std::chrono::duration_cast<std::chrono::nanoseconds>(at.time_since_epoch()).count()));
}

// The environment for children: no display is needed, and a report variable inherited from the
// caller is removed. The runs through runChild() still expect a first frame with it, so the asking
// is not done here.
QProcessEnvironment headless()
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.remove(QLatin1String(FirstFrameReport::variable));
    return environment;
}

// Numbers the tour readings from 1, so the label "after tour " gives "after tour 1", "after tour
// 2" and so on, the keys startupFigures() looks up. The first frame is left for the caller to set.
ChildRun runWithIdle(const QByteArray& label, double idle, std::initializer_list<double> tours = {})
{
    ChildRun run;
    run.memoryMiB["idle"] = idle;
    int tour = 0;
    for (const double memory : tours)
        run.memoryMiB[label + QByteArray::number(++tour)] = memory;
    return run;
}

} // namespace

// What the start-up benchmark reads from the programs it starts, and how it sums them up.
class StartupBenchTest : public QObject {
    Q_OBJECT

    Clock::time_point m_spawned = Clock::now();

private slots:
    void medianOfRounds_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<double>("median");

        QTest::newRow("one") << QList<double> { 4.0 } << 4.0;
        // Sorted this is 1, 2, 5, 9, 300: the middle value is 5, and the outlier does not pull it
        // up.
        QTest::newRow("odd, unsorted") << QList<double> { 9.0, 1.0, 5.0, 300.0, 2.0 } << 5.0;
        // Sorted this is 2, 4, 6, 8, and the mean of 4 and 6 is 5.
        QTest::newRow("even: the middle two") << QList<double> { 8.0, 2.0, 6.0, 4.0 } << 5.0;
    }

    void medianOfRounds()
    {
        QFETCH(QList<double>, values);
        QFETCH(double, median);
        // The leading :: is needed because the fetched variable of the same name hides the
        // function.
        QCOMPARE(::median(std::vector<double>(values.begin(), values.end())), median);
    }

    void childOutputIsRead_data()
    {
        QTest::addColumn<QByteArray>("output");
        QTest::addColumn<double>("firstFrameMs"); // negative: refused
        QTest::addColumn<double>("idleMiB");      // negative: none reported

        // Taken from the member that the test reads too. Separate calls of now() would give two
        // origins, and the 412.5 ms would not come out.
        const Clock::time_point spawned = m_spawned;
        const QByteArray frame = frameLine(spawned + std::chrono::microseconds(412500));
        QTest::newRow("frame and memory among other lines")
            << "ok    Start\n" + frame + "\nresident memory idle: 150.5 MiB\nself-test passed: 1 of 1 pages\n"
            << 412.5 << 150.5;
        // Memory may be missing; a first frame may not, as the next row shows.
        QTest::newRow("frame, no memory") << frame + "\n" << 412.5 << -1.0;
        QTest::newRow("no frame") << QByteArray("resident memory idle: 150.5 MiB\n") << -1.0 << -1.0;
        // A time 5 ms before the spawn cannot belong to this child, so it is refused and not
        // returned as a negative duration.
        QTest::newRow("frame before the spawn") << frameLine(spawned - std::chrono::milliseconds(5)) + "\n"
                                                << -1.0 << -1.0;
        QTest::newRow("frame without a time") << QByteArray(FirstFrameReport::linePrefix) + "soon\n" << -1.0 << -1.0;
    }

    void childOutputIsRead()
    {
        QFETCH(QByteArray, output);
        QFETCH(double, firstFrameMs);
        QFETCH(double, idleMiB);
        const Clock::time_point spawned = m_spawned;

        // A refused output yields no run, so there is nothing further to compare.
        if (firstFrameMs < 0) {
            QVERIFY_THROWS_EXCEPTION(ChildRunError, parseChildOutput(output, spawned));
            return;
        }
        const ChildRun run = parseChildOutput(output, spawned);
        QCOMPARE(run.firstFrameMs, firstFrameMs);
        // A missing reading becomes -1, which keeps it apart from a reported value; at() alone
        // would throw.
        QCOMPARE(run.memoryMiB.count("idle") ? run.memoryMiB.at("idle") : -1.0, idleMiB);
    }

    // The growth is over the repeated tours only: the first tour fills caches for good.
    void figuresComeFromMediansAndTheTouringRun()
    {
        StartupRuns runs;
        runs.platform = QStringLiteral("offscreen");
        // Idle memory is a fifth of the time: 140, 100 and 180, with median 140. The median first
        // frame is 700.
        for (const double ms : { 700.0, 500.0, 900.0 }) {
            runs.app.push_back(runWithIdle({}, ms / 5));
            runs.app.back().firstFrameMs = ms;
        }
        // The bare medians are 500 ms and 100 MiB, so both ratios below are 1.4: 700 / 500 and 140
        // / 100.
        for (const double ms : { 400.0, 600.0, 500.0 }) {
            runs.bare.push_back(runWithIdle({}, 100.0));
            runs.bare.back().firstFrameMs = ms;
        }
        // Two repeated tours after the first make three readings, which is why the touring run has
        // three.
        runs.repeatedTours = 2;
        runs.touring = runWithIdle("after tour ", 140.0, { 160.0, 170.0, 164.5 });

        const nlohmann::ordered_json figures = startupFigures(runs);
        QCOMPARE(figures["rounds"].get<int>(), 3);
        QCOMPARE(figures["first_frame_app_ms"].get<double>(), 700.0);
        QCOMPARE(figures["first_frame_bare_ms"].get<double>(), 500.0);
        QCOMPARE(figures["first_frame_ratio"].get<double>(), 1.4);
        QCOMPARE(figures["rss_app_idle_mb"].get<double>(), 140.0);
        QCOMPARE(figures["rss_idle_ratio"].get<double>(), 1.4);
        QCOMPARE(figures["rss_app_after_pages_mb"].get<double>(), 160.0);
        // The third reading less the first, 164.5 - 160; the 170 between them does not show.
        QCOMPARE(figures["rss_app_growth_20_tours_mb"].get<double>(), 4.5);

        // With two repeated tours the third reading is required. Without it the figures are
        // refused, not worked out from the second.
        runs.touring.memoryMiB.erase("after tour 3");
        QVERIFY_THROWS_EXCEPTION(ChildRunError, startupFigures(runs));
    }

    // The real host, with the bare window as its module: its first frame falls between the spawn
    // and the end, and its idle memory is that of a running Qt Quick program.
    void bareWindowRunByTheHost()
    {
        const BareWindowInstall bare(QStringLiteral(APP_PROGRAM), QStringLiteral(BARE_WINDOW_MODULE));
        QElapsedTimer elapsed;
        // Started before the spawn, so its reading is an upper bound for the time from spawn to
        // first frame.
        elapsed.start();
        const ChildRun run = runChild({ bare.program(), {}, headless(), std::chrono::minutes(2) });
        QVERIFY(run.firstFrameMs > 0);
        QVERIFY(run.firstFrameMs < double(elapsed.elapsed()));
        // A low floor, not an expected value: it catches a reading in the wrong unit or of nearly
        // nothing.
        QVERIFY2(run.memoryMiB.at("idle") > 20.0, qPrintable(QString::number(run.memoryMiB.at("idle"))));
    }

    // Unasked, the host says nothing of its frames.
    void firstFrameReportedOnlyWhenAsked()
    {
        const BareWindowInstall bare(QStringLiteral(APP_PROGRAM), QStringLiteral(BARE_WINDOW_MODULE));
        // Started directly and not through runChild(), whose parser refuses output without a first
        // frame.
        QProcess process;
        process.setProcessEnvironment(headless());
        process.start(bare.program(), {});
        QVERIFY(process.waitForFinished(120000));
        QCOMPARE(process.exitCode(), 0);
        const QByteArray output = process.readAllStandardOutput();
        // Shows that the program ran and its output was captured; without this, the missing frame
        // line below would prove nothing.
        QVERIFY2(output.contains("resident memory idle: "), output.constData());
        QVERIFY2(!output.contains(FirstFrameReport::linePrefix), output.constData());
    }

    // The app's self-test without a tour: the first frame and the idle memory of the signed-in shell.
    void appStartsWithItsSelfTestProfile()
    {
        const ChildRun run = runChild(
            { QStringLiteral(APP_PROGRAM), { "--self-test", "--tours", "0" }, headless(), std::chrono::minutes(2) });
        QVERIFY(run.firstFrameMs > 0);
        QVERIFY(run.memoryMiB.count("idle"));
        // Zero tours must leave no tour reading, not even the one of the first tour.
        QVERIFY(!run.memoryMiB.count("after tour 1"));
    }
};

// No GUI application is created here; the windows belong to the child processes.
QTEST_GUILESS_MAIN(StartupBenchTest)
#include "tst_startup_bench.moc"

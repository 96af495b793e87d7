/*
 * Checks that resident memory is read correctly from Linux status text, that the live figure grows
 * with memory actually written, and that a report line survives being written and parsed. Table
 * rows feed the text cases, and a result without a value is compared as -1. Figures are in MiB
 * throughout, so the kB of the status text has to be divided by 1024.
 */
#include "core/utils/resident_memory.h"

#include <QtTest>
#include <cstring>
#include <memory>

// The resident memory as the system states it, and the lines in which it is reported and read back.
class ResidentMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void readFromTheStatusText_data()
    {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<double>("mebibytes"); // negative: none

        const QByteArray head = "Name:\tkalvoran_jee_20\nUmask:\t0022\nState:\tS (sleeping)\n";
        // 158720 kB / 1024 is 155 MiB. The neighbouring lines carry other figures, so picking the
        // peak or the anonymous part instead gives a different result.
        QTest::newRow("a process") << head
                + "VmPeak:\t 1520000 kB\nVmHWM:\t  300000 kB\nVmRSS:\t  158720 kB\n"
                  "RssAnon:\t   90000 kB\nThreads:\t12\n"
                                   << 155.0;
        // The figure must not depend on a closing newline: 512 / 1024 = 0.5.
        QTest::newRow("the last line, without its end") << head + "VmRSS:\t     512 kB" << 0.5;
        QTest::newRow("a kernel thread has none") << head + "Threads:\t1\n" << -1.0;
        // Only kB is accepted; a figure in another unit yields no value rather than one wrongly
        // scaled.
        QTest::newRow("another unit") << head + "VmRSS:\t  158720 MB\n" << -1.0;
        QTest::newRow("not a number") << head + "VmRSS:\t  lots kB\n" << -1.0;
        QTest::newRow("empty") << QByteArray() << -1.0;
    }

    void readFromTheStatusText()
    {
        QFETCH(QByteArray, status);
        QFETCH(double, mebibytes);
        QCOMPARE(ResidentMemory::fromStatusText(status).value_or(-1.0), mebibytes);
    }

    // A unit mistaken anywhere (pages, KiB, bytes) shows up as a wrong growth here.
    void ownMemoryFollowsWhatIsTouched()
    {
#ifndef Q_OS_LINUX
        QSKIP("Only Linux states the resident memory in /proc");
#endif
        const std::optional<double> before = ResidentMemory::ofThisProcess();
        QVERIFY(before);
        constexpr std::size_t size = 64u << 20;
        const std::unique_ptr<char[]> block(new char[size]);
        // Fresh pages usually become resident only when written, so without this fill the 64 MiB
        // would hardly show in the second reading.
        std::memset(block.get(), 1, size);
        const std::optional<double> after = ResidentMemory::ofThisProcess();
        QVERIFY(after);
        // The window around 64 leaves room for other allocations and for pages released meanwhile.
        QVERIFY2(*after - *before > 60.0 && *after - *before < 80.0,
            qPrintable(QStringLiteral("%1 MiB, then %2 MiB").arg(*before).arg(*after)));
        QCOMPARE(block[size - 1], char(1));
    }

    void reportLinesReadBack_data()
    {
        QTest::addColumn<QByteArray>("label");
        QTest::addColumn<double>("mebibytes");
        QTest::addColumn<QByteArray>("line");

        QTest::newRow("idle") << QByteArray(ResidentMemory::idleLabel) << 155.04
                              << QByteArray("resident memory idle: 155.0 MiB");
        QTest::newRow("after a tour") << QByteArray("after tour 12") << 201.96
                                      << QByteArray("resident memory after tour 12: 202.0 MiB");
        // The label may hold a colon itself, so the parser cannot split at the first one.
        QTest::newRow("a label with a colon")
            << QByteArray("after: a tour") << 3.0 << QByteArray("resident memory after: a tour: 3.0 MiB");
    }

    void reportLinesReadBack()
    {
        QFETCH(QByteArray, label);
        QFETCH(double, mebibytes);
        QFETCH(QByteArray, line);

        QCOMPARE(ResidentMemory::reportLine(label, mebibytes), line);
        // The added carriage return stands for a line that ends in CR LF and must not spoil the
        // unit.
        const std::optional<ResidentMemory::Report> report = ResidentMemory::parseReportLine(line + "\r");
        QVERIFY(report);
        QCOMPARE(report->label, label);
        // The line keeps one decimal, so 201.96 comes back as 202.0; the comparison rounds the
        // same way.
        QCOMPARE(report->mebibytes, QByteArray::number(mebibytes, 'f', 1).toDouble());
    }

    void otherLinesAreNotReports_data()
    {
        QTest::addColumn<QByteArray>("line");

        QTest::newRow("a page's verdict") << QByteArray("ok    Shell/Home");
        QTest::newRow("no label") << QByteArray("resident memory : 3.0 MiB");
        QTest::newRow("no figure") << QByteArray("resident memory idle: lots MiB");
        QTest::newRow("negative") << QByteArray("resident memory idle: -3.0 MiB");
        QTest::newRow("another unit") << QByteArray("resident memory idle: 3.0 KiB");
        QTest::newRow("no colon") << QByteArray("resident memory idle 3.0 MiB");
    }

    void otherLinesAreNotReports()
    {
        QFETCH(QByteArray, line);
        QVERIFY(!ResidentMemory::parseReportLine(line));
    }
};

QTEST_GUILESS_MAIN(ResidentMemoryTest)
#include "tst_resident_memory.moc"

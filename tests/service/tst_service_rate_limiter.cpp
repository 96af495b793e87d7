// The limiter under the account limits on its own: its bound on memory, its keys, a clock set
// back, and many threads at once.

#include "rate_limiter.h"
#include "secrets.h"

#include <QTest>
#include <QtConcurrent>

#include <atomic>
#include <memory>

using kalvoran::RateLimiter;

namespace {

constexpr qint64 minuteMs = 60 * 1000;

struct ManualClock {
    std::shared_ptr<std::atomic<qint64>> now = std::make_shared<std::atomic<qint64>>(1772704800000);
    kalvoran::Clock clock() const
    {
        return [now = now] { return now->load(); };
    }
};

} // namespace

class TestServiceRateLimiter : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(kalvoran::initialiseCrypto()); }
    void oldestKeyGoesBeyondTheCap();
    void longKeysStayApart();
    void clockSetBackNeverStretchesTheWait();
    void threadsAtOnceGetTheLimitExactly();
};

void TestServiceRateLimiter::oldestKeyGoesBeyondTheCap()
{
    ManualClock time;
    RateLimiter limiter({ 1, 15 }, time.clock(), 3);
    for (const char* key : { "a", "b", "c" }) {
        QCOMPARE(limiter.acquire(key), 0);
        time.now->fetch_add(minuteMs);
    }
    QCOMPARE(limiter.acquire("a"), 12 * minuteMs);

    // A fourth key pushes out the oldest window, a's; b, c and d are still held.
    QCOMPARE(limiter.acquire("d"), 0);
    QCOMPARE(limiter.acquire("b"), 13 * minuteMs);
    QCOMPARE(limiter.acquire("c"), 14 * minuteMs);
    QCOMPARE(limiter.acquire("d"), 15 * minuteMs);
    QCOMPARE(limiter.acquire("a"), 0);
    // Taking a back in pushed out b.
    QCOMPARE(limiter.acquire("b"), 0);
}

void TestServiceRateLimiter::longKeysStayApart()
{
    ManualClock time;
    RateLimiter limiter({ 1, 15 }, time.clock());
    const std::string common(70000, 'x');
    QCOMPARE(limiter.acquire(common + "1@example.com"), 0);
    QCOMPARE(limiter.acquire(common + "2@example.com"), 0);
    QCOMPARE(limiter.acquire(common + "1@example.com"), 15 * minuteMs);
}

void TestServiceRateLimiter::clockSetBackNeverStretchesTheWait()
{
    ManualClock time;
    RateLimiter limiter({ 1, 15 }, time.clock());
    QCOMPARE(limiter.acquire("a"), 0);
    time.now->fetch_sub(24 * 60 * minuteMs);
    QCOMPARE(limiter.acquire("a"), 15 * minuteMs);
    // Once the clock is past the window again, the key starts afresh.
    time.now->fetch_add(24 * 60 * minuteMs + 15 * minuteMs);
    QCOMPARE(limiter.acquire("a"), 0);
}

void TestServiceRateLimiter::threadsAtOnceGetTheLimitExactly()
{
    ManualClock time;
    RateLimiter limiter({ 50, 15 }, time.clock());
    QList<int> attempts;
    for (int i = 0; i < 2000; ++i)
        attempts << i;
    const QList<qint64> waits
        = QtConcurrent::blockingMapped(attempts, [&limiter](int i) { return limiter.acquire(i % 2 ? "odd" : "even"); });
    QCOMPARE(waits.count(0), 100);
    QCOMPARE(waits.count(15 * minuteMs), 1900);
}

QTEST_GUILESS_MAIN(TestServiceRateLimiter)
#include "tst_service_rate_limiter.moc"

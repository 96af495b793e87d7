/*
 * Checks that FairSlots serves its waiters first come, first served. The test takes all slots,
 * lets threads queue up behind them, then gives one slot back and records the order in which the
 * threads get through. A mutex guards that record while threads run; the test reads it after
 * joining them.
 */
#include "fair_slots.h"

#include <QtTest>

#include <mutex>
#include <thread>
#include <vector>

using kalvoran::FairSlots;

class FairSlotsTest : public QObject {
    Q_OBJECT

private slots:
    // Waiters queue up one by one behind slots that are all held. One slot comes back, so they
    // go through it one at a time: each must get it in the order they asked.
    void waitersAreServedInTheOrderTheyAsked_data()
    {
        QTest::addColumn<int>("slotCount");
        QTest::addColumn<int>("waiters");
        QTest::newRow("one slot") << 1 << 8;
        QTest::newRow("two slots") << 2 << 12;
    }

    void waitersAreServedInTheOrderTheyAsked()
    {
        QFETCH(int, slotCount);
        QFETCH(int, waiters);
        FairSlots gate(slotCount);
        for (int i = 0; i < slotCount; ++i)
            gate.acquire();

        std::mutex mutex;
        std::vector<int> order;
        int holding = 0;
        int mostHeld = 0;
        std::vector<std::thread> threads;
        for (int i = 0; i < waiters; ++i) {
            threads.emplace_back([&, i] {
                const FairSlots::Held slot(gate);
                {
                    const std::lock_guard lock(mutex);
                    order.push_back(i);
                    mostHeld = std::max(mostHeld, ++holding);
                }
                // Keeps the slot long enough for a wrongly admitted second thread to overlap and
                // raise mostHeld.
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
                const std::lock_guard lock(mutex);
                --holding;
            });
            // Waits until thread i is queued before starting the next; otherwise the scheduler
            // would decide the order of asking.
            QTRY_COMPARE_WITH_TIMEOUT(gate.waiting(), i + 1, 5000);
        }
        gate.release();
        for (std::thread& thread : threads)
            thread.join();
        // Returns the remaining slots the test took: one when slotCount is 2, none when it is 1.
        for (int i = 1; i < slotCount; ++i)
            gate.release();

        std::vector<int> asked(std::size_t(waiters), 0);
        for (int i = 0; i < waiters; ++i)
            asked[std::size_t(i)] = i;
        QCOMPARE(order, asked);
        QCOMPARE(mostHeld, 1);
        QCOMPARE(gate.waiting(), 0);
    }
};

QTEST_GUILESS_MAIN(FairSlotsTest)
#include "tst_service_fair_slots.moc"

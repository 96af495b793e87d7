#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>

namespace kalvoran {

// A fixed number of slots handed out in the order they were asked for. Under a burst every
// waiter is served in its turn, where a semaphore may pass an unlucky one over without end.
class FairSlots {
public:
    explicit FairSlots(int count);

    void acquire();
    void release();
    // Those waiting for a slot now.
    int waiting();

    // Holds one slot for its lifetime.
    class Held {
    public:
        explicit Held(FairSlots& gate)
            : m_gate(gate)
        {
            m_gate.acquire();
        }
        ~Held() { m_gate.release(); }
        Held(const Held&) = delete;
        Held& operator=(const Held&) = delete;

    private:
        FairSlots& m_gate;
    };

private:
    const std::uint64_t m_count;
    std::mutex m_mutex;
    std::condition_variable m_turn;
    std::uint64_t m_nextTicket = 0;
    std::uint64_t m_released = 0;
};

} // namespace kalvoran

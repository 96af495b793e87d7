#include "fair_slots.h"

namespace kalvoran {

FairSlots::FairSlots(int count)
    : m_count(std::uint64_t(count))
{
}

void FairSlots::acquire()
{
    std::unique_lock lock(m_mutex);
    // Ticket t may go once all but count - 1 of the tickets before it have been given back.
    const std::uint64_t ticket = m_nextTicket++;
    m_turn.wait(lock, [&] { return ticket < m_released + m_count; });
}

void FairSlots::release()
{
    {
        const std::lock_guard lock(m_mutex);
        ++m_released;
    }
    m_turn.notify_all();
}

int FairSlots::waiting()
{
    const std::lock_guard lock(m_mutex);
    const std::uint64_t served = m_released + m_count;
    return m_nextTicket > served ? int(m_nextTicket - served) : 0;
}

} // namespace kalvoran

/*
 * Keeps the same windows in two structures under one mutex: a list in opening order, and a map
 * from a key's digest to its list entry. acquire() drops ended windows from the front, then counts
 * in the key's window or opens a new one at the back. All windows last equally long, so while the
 * clock runs forward the front is the first to end.
 */
#include "rate_limiter.h"

#include <sodium.h>

#include <algorithm>

namespace kalvoran {

namespace {

    // A request body may carry 64 KiB of "e-mail"; what is kept per key is 16 bytes.
    std::string digestOf(const std::string& key)
    {
        std::string digest(16, '\0');
        crypto_generichash(reinterpret_cast<unsigned char*>(digest.data()), digest.size(),
            reinterpret_cast<const unsigned char*>(key.data()), key.size(), nullptr, 0);
        return digest;
    }

} // namespace

// Zero or negative settings count as 1. The product is taken in 64 bits, as more than 35791
// minutes in milliseconds overflow an int.
RateLimiter::RateLimiter(RateLimit limit, Clock clock, size_t maxKeys)
    : m_count(std::max(limit.count, 1))
    , m_windowMs(qint64(std::max(limit.windowMinutes, 1)) * 60 * 1000)
    , m_clock(std::move(clock))
    , m_maxKeys(std::max<size_t>(maxKeys, 1))
{
}

void RateLimiter::erase(std::unordered_map<std::string, Windows::iterator>::iterator found)
{
    m_windows.erase(found->second);
    m_byDigest.erase(found);
}

void RateLimiter::dropEnded(qint64 now)
{
    while (!m_windows.empty() && hasEnded(m_windows.front(), now))
        erase(m_byDigest.find(m_windows.front().digest));
}

qint64 RateLimiter::acquire(const std::string& key)
{
    const std::string digest = digestOf(key);
    const std::lock_guard lock(m_mutex);
    // Read under the lock, so that windows join the list in the order of their clock readings.
    const qint64 now = m_clock();
    dropEnded(now);
    const auto found = m_byDigest.find(digest);
    if (found != m_byDigest.end()) {
        Window& window = *found->second;
        // With a 60000 ms window opened at 1000, a key that is used up at 41000 is told to wait
        // 20000.
        if (!hasEnded(window, now)) {
            if (window.count < m_count) {
                ++window.count;
                return 0;
            }
            // A clock set back must not stretch the wait beyond one window.
            return std::clamp(window.startMs + m_windowMs - now, qint64(1), m_windowMs);
        }
        // Its window ended out of order (the clock was set back once); it starts afresh.
        erase(found);
    }
    // m_maxKeys is at least 1, so a full map means the list has a front to drop.
    if (m_byDigest.size() >= m_maxKeys)
        erase(m_byDigest.find(m_windows.front().digest));
    m_windows.push_back({ digest, now, 1 });
    m_byDigest.emplace(digest, std::prev(m_windows.end()));
    return 0;
}

void RateLimiter::release(const std::string& key)
{
    const std::string digest = digestOf(key);
    const std::lock_guard lock(m_mutex);
    // A window already dropped or at zero is left alone, so the count never goes negative.
    const auto found = m_byDigest.find(digest);
    if (found != m_byDigest.end() && found->second->count > 0)
        --found->second->count;
}

void RateLimiter::reset(const std::string& key)
{
    const std::string digest = digestOf(key);
    const std::lock_guard lock(m_mutex);
    const auto found = m_byDigest.find(digest);
    if (found != m_byDigest.end())
        erase(found);
}

} // namespace kalvoran

#pragma once

#include "clock.h"

#include <list>
#include <mutex>
#include <string>
#include <unordered_map>

namespace kalvoran {

// At most `count` events in `windowMinutes`.
struct RateLimit {
    int count = 1;
    int windowMinutes = 1;
};

// Counts events per key (an e-mail, a client address) in windows that open with a key's first
// event. Safe from any thread. Memory stays bounded: a key is held as a fixed-size digest, keys
// whose window has ended are dropped, and past `maxKeys` the key with the oldest window goes.
class RateLimiter {
public:
    static constexpr size_t defaultMaxKeys = 100000;

    RateLimiter(RateLimit limit, Clock clock, size_t maxKeys = defaultMaxKeys);

    // Counts one event of `key` and returns 0; or, when the key has used up its window, counts
    // nothing and returns the milliseconds until that window ends.
    qint64 acquire(const std::string& key);
    // Takes back one counted event that turned out not to count.
    void release(const std::string& key);
    // Forgets every event of `key`.
    void reset(const std::string& key);

private:
    struct Window {
        std::string digest;
        qint64 startMs = 0;
        int count = 0;
    };
    using Windows = std::list<Window>; // in the order they opened

    bool hasEnded(const Window& window, qint64 now) const { return now >= window.startMs + m_windowMs; }
    void erase(std::unordered_map<std::string, Windows::iterator>::iterator found);
    void dropEnded(qint64 now);

    const int m_count;
    const qint64 m_windowMs;
    const Clock m_clock;
    const size_t m_maxKeys;
    std::mutex m_mutex;
    Windows m_windows;
    std::unordered_map<std::string, Windows::iterator> m_byDigest;
};

} // namespace kalvoran

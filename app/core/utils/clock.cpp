/*
 * Hands out one shared clock that reads local time.
 */
#include "core/utils/clock.h"

namespace {

class SystemClock final : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

} // namespace

const Clock& Clock::system()
{
    // Built once, on first call, even with several threads.
    static const SystemClock clock;
    return clock;
}

#pragma once

#include <QtGlobal>

#include <functional>

namespace kalvoran {

// Milliseconds since 1970-01-01 UTC. Injected so that tests can move time forward.
using Clock = std::function<qint64()>;

Clock systemClock();

} // namespace kalvoran

/*
 * Wraps the system's wall time in a callable that reads it afresh on each call.
 */
#include "clock.h"

#include <QDateTime>

namespace kalvoran {

Clock systemClock()
{
    return [] { return QDateTime::currentMSecsSinceEpoch(); };
}

} // namespace kalvoran

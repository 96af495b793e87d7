#pragma once

#include "core/utils/clock.h"

namespace TestSupport {

// A clock that says what the test sets.
class SettableClock final : public Clock {
public:
    explicit SettableClock(QDateTime now = QDateTime(QDate(2026, 3, 7), QTime(10, 0)))
        : m_now(std::move(now))
    {
    }

    QDateTime now() const override { return m_now; }
    void set(const QDateTime& now) { m_now = now; }

private:
    QDateTime m_now;
};

} // namespace TestSupport

#pragma once

#include "core/utils/failure_text.h"

#include <QCoroTask>
#include <QPointer>
#include <QString>
#include <exception>
#include <optional>
#include <type_traits>

// Holds one busy flag of `Owner` up while an awaited action runs and lets it down, with the
// flag's own notify signal, on every way out of the coroutine — unless the owner is gone by then.
//
//     BusyGuard busy(this, &LoginModel::m_busy, &LoginModel::busyChanged);
//     ... co_await ...
//     if (!busy.ownerAlive())
//         co_return;
template <typename Owner>
class BusyGuard {
public:
    BusyGuard(Owner* owner, bool Owner::*flag, void (Owner::*notify)())
        : m_owner(owner)
        , m_flag(flag)
        , m_notify(notify)
    {
        owner->*m_flag = true;
        emit(owner->*m_notify)();
    }
    ~BusyGuard() { release(); }
    BusyGuard(const BusyGuard&) = delete;
    BusyGuard& operator=(const BusyGuard&) = delete;

    // False once the owner has been destroyed during the wait: touch nothing of it then.
    bool ownerAlive() const { return !m_owner.isNull(); }

    // Leaves the flag up on the way out: a newer action of the owner holds it now, or the owner
    // keeps it up until it starts afresh.
    void keepRaised() { m_owner.clear(); }

    // Lets the flag down now, for a signal that must already see it down.
    void release()
    {
        Owner* owner = m_owner.data();
        m_owner.clear();
        if (!owner || !(owner->*m_flag))
            return;
        owner->*m_flag = false;
        emit(owner->*m_notify)();
    }

private:
    QPointer<Owner> m_owner;
    bool Owner::*m_flag;
    void (Owner::*m_notify)();
};

// What an awaited action came to: its value, or the text a page shows for its failure.
template <typename T>
struct Outcome {
    std::optional<T> value;
    QString failure;
    bool succeeded() const { return value.has_value(); }
};

template <>
struct Outcome<void> {
    bool done = false;
    QString failure;
    bool succeeded() const { return done; }
};

using FailureDescription = QString (*)(const std::exception&);

// Awaits `action` and turns whatever it throws into the failure's text. GCC 12 mis-destroys
// temporaries inside a co_await expression, so keep the returned task in a variable first:
//
//     QCoro::Task<Outcome<void>> trying = attempt(m_auth.login(email, password));
//     const Outcome<void> outcome = co_await std::move(trying);
template <typename T>
QCoro::Task<Outcome<T>> attempt(QCoro::Task<T> action, FailureDescription describe = &failureText)
{
    Outcome<T> outcome;
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(action);
            outcome.done = true;
        } else {
            T value = co_await std::move(action);
            outcome.value = std::move(value);
        }
    } catch (const std::exception& error) {
        outcome.failure = describe(error);
    }
    co_return outcome;
}

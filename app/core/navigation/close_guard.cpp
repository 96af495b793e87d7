/*
 * Keeps one reason per holder and answers close requests by the strongest of them. A refused
 * request either emits a question or sets m_waiting, which release() picks up once no result is
 * being stored. Approval is a flag that the next requestClose() uses up.
 */
#include "core/navigation/close_guard.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <utility>

CloseGuard* CloseGuard::instance()
{
    static CloseGuard* guard = [] {
        auto* made = new CloseGuard;
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return guard;
}

CloseGuard* CloseGuard::create(QQmlEngine*, QJSEngine*)
{
    CloseGuard* guard = instance();
    // Keeps the QML engine from deleting an object that belongs to the application.
    QJSEngine::setObjectOwnership(guard, QJSEngine::CppOwnership);
    return guard;
}

void CloseGuard::hold(QObject* holder, Reason reason)
{
    if (reason == Nothing) {
        release(holder);
        return;
    }
    // Connected only for a new holder, so replacing a reason adds no second connection.
    if (!m_holders.contains(holder))
        connect(holder, &QObject::destroyed, this, [this, holder] { release(holder); });
    m_holders.insert(holder, reason);
}

void CloseGuard::release(QObject* holder)
{
    if (!m_holders.remove(holder))
        return;
    disconnect(holder, &QObject::destroyed, this, nullptr);
    // A close that waited for a result to be stored goes on now, asking if something else is held.
    if (m_waiting && strongestReason() != StoringResult) {
        m_waiting = false;
        if (strongestReason() == Nothing)
            approve();
        else
            emit questionAsked(strongestReason());
    }
}

CloseGuard::Reason CloseGuard::strongestReason() const
{
    Reason strongest = Nothing;
    for (const Reason reason : m_holders)
        strongest = std::max(strongest, reason);
    // Compares by enum order, so a new reason must be placed by its strength.
    return strongest;
}

bool CloseGuard::requestClose()
{
    // Reads and clears the approval together, so it lets one request through.
    if (std::exchange(m_approved, false))
        return true;
    const Reason reason = strongestReason();
    switch (reason) {
    case Nothing:
        return true;
    case StoringResult:
        m_waiting = true;
        return false;
    case TypedInput:
    case RunningTest:
        emit questionAsked(reason);
        return false;
    }
    return true;
}

void CloseGuard::confirmClose()
{
    // Cleared before the signal, so that holders releasing in response do not resume the waiting
    // close and approve it twice.
    m_waiting = false;
    emit closeConfirmed();
    approve();
}

void CloseGuard::approve()
{
    m_approved = true;
    emit closeApproved();
}

/*
 * Sends all three transitions through one function that signals only real changes. The error text
 * is stored before the status changes, so a handler of the status signal already reads the text
 * that belongs to it.
 */
#include "core/utils/load_state.h"

LoadState::LoadState(QObject* parent)
    : QObject(parent)
{
}

void LoadState::begin()
{
    change(Loading, {});
}

void LoadState::succeed()
{
    change(Ready, {});
}

void LoadState::fail(const QString& errorText)
{
    change(Failed, errorText);
}

void LoadState::change(Status status, const QString& errorText)
{
    const bool wasReady = ready();
    if (m_errorText != errorText) {
        m_errorText = errorText;
        emit errorTextChanged();
    }
    if (m_status == status)
        return;
    m_status = status;
    emit statusChanged();
    if (wasReady != ready())
        emit readyChanged();
}

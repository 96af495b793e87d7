/*
 * Tells whether a form's texts differ from their starting texts and passes the answer to the close
 * guard. The setters all end in update(), and only when their own value really changed.
 */
#include "core/navigation/unsaved_input.h"

#include "core/navigation/close_guard.h"
#include "core/utils/assign_if_changed.h"

UnsavedInput::UnsavedInput(QObject* parent)
    : QObject(parent)
{
}

void UnsavedInput::setActive(bool active)
{
    if (assignIfChanged(m_active, active)) {
        emit activeChanged();
        update();
    }
}

void UnsavedInput::setValues(const QStringList& values)
{
    if (assignIfChanged(m_values, values)) {
        emit valuesChanged();
        update();
    }
}

void UnsavedInput::setBaseline(const QStringList& baseline)
{
    if (assignIfChanged(m_baseline, baseline)) {
        emit baselineChanged();
        update();
    }
}

void UnsavedInput::update()
{
    bool changed = false;
    // value(i) gives an empty string past the end, so the shorter list counts as padded: {"a", ""}
    // against {} differs at index 0 only.
    for (qsizetype i = 0; i < std::max(m_values.size(), m_baseline.size()); ++i)
        changed = changed || m_values.value(i) != m_baseline.value(i);
    // The guard is called only when the flag flips, so further typing does not hold it again.
    if (!assignIfChanged(m_unsaved, m_active && changed))
        return;
    if (m_unsaved)
        CloseGuard::instance()->hold(this, CloseGuard::TypedInput);
    else
        CloseGuard::instance()->release(this);
    emit unsavedChanged();
}

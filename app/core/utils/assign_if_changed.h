#pragma once

// Stores `value` in `field` and tells whether it differed, so a setter announces only real changes.
template <typename T>
bool assignIfChanged(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

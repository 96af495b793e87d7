#pragma once

#include <QDateTime>

// The source of "now"; tests give a fixed one.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;

    static const Clock& system();
};

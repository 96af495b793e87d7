#pragma once

#include <QString>
#include <stdexcept>

// A shipped data file that is missing, unreadable or not in its format.
class ContentError : public std::runtime_error {
public:
    explicit ContentError(const QString& message)
        : std::runtime_error(message.toStdString())
    {
    }
};

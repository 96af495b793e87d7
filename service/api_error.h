#pragma once

#include <stdexcept>
#include <string>

namespace kalvoran {

// A refusal that reaches the client as {"detail": ...} with an HTTP status.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string detail)
        : std::runtime_error(detail)
        , m_status(status)
        , m_detail(std::move(detail))
    {
    }

    int status() const { return m_status; }
    const std::string& detail() const { return m_detail; }

private:
    int m_status;
    std::string m_detail;
};

} // namespace kalvoran

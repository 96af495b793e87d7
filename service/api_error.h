#pragma once

#include <stdexcept>
#include <string>

namespace kalvoran {

// A refusal that reaches the client as {"detail": ...} with an HTTP status, and a Retry-After
// header when waiting is what helps.
class ApiError : public std::runtime_error {
public:
    ApiError(int status, std::string detail, int retryAfterSeconds = 0)
        : std::runtime_error(detail)
        , m_status(status)
        , m_detail(std::move(detail))
        , m_retryAfterSeconds(retryAfterSeconds)
    {
    }

    int status() const { return m_status; }
    const std::string& detail() const { return m_detail; }
    int retryAfterSeconds() const { return m_retryAfterSeconds; } // 0: none

private:
    int m_status;
    std::string m_detail;
    int m_retryAfterSeconds;
};

} // namespace kalvoran

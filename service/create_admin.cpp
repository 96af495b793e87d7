/*
 * Opens the service core, has its account service create the verified account, and turns a refusal
 * or exception into the returned text. A separate reader takes the password line from a stream and
 * switches the terminal's echo off meanwhile.
 */
#include "create_admin.h"

#include "account_service.h"
#include "api_error.h"

#include <termios.h>
#include <unistd.h>

namespace kalvoran {

QString createAdminAccount(const ServiceSettings& settings, const AdminAccountRequest& request,
    const std::string& password, const ServiceHooks& hooks)
{
    QString error;
    const auto core = AccountCore::open(settings, hooks, &error);
    if (!core)
        return error;
    try {
        core->accounts().createVerifiedAccount(
            request.email.toStdString(), request.displayName.toStdString(), password, request.role);
    } catch (const ApiError& refusal) {
        return QString::fromStdString(refusal.detail());
    } catch (const std::exception& failure) {
        return QString::fromUtf8(failure.what());
    }
    return {};
}

std::string readPasswordLine(std::istream& in, bool fromTerminal)
{
    termios saved {};
    // The echo setting belongs to standard input whatever `in` is, so pass true only when `in`
    // reads from there. If tcgetattr fails, nothing is changed or restored.
    const bool hideTyping = fromTerminal && tcgetattr(STDIN_FILENO, &saved) == 0;
    if (hideTyping) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
    }
    std::string line;
    std::getline(in, line);
    if (hideTyping)
        tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    // getline drops only the newline, so input "abc\r\n" would otherwise keep its carriage return.
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line;
}

} // namespace kalvoran

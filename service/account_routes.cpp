/*
 * Connects the account endpoints under /api/auth to AccountService. Each POST handler parses the
 * JSON body, pulls out the required strings, calls one service method and writes the result as
 * JSON; the GET handler passes on a header instead. No account rules live here: the handlers
 * choose only the field names, the success status and the shape of the answer. Handlers catch
 * nothing, so an exception from parsing or from the service leaves through the router.
 */
#include "account_routes.h"

#include "account_service.h"
#include "http_router.h"
#include "json_body.h"

#include <httplib.h>

namespace kalvoran {

namespace {

    // A brace list holding one key and value pair becomes a JSON object, here {"email_sent": true}
    // or the same with false. Three routes share it, so their clients can read one shape.
    nlohmann::ordered_json emailSent(bool sent)
    {
        return { { "email_sent", sent } };
    }

    // The peer of the connection; a header such as X-Forwarded-For is the client's to invent.
    const std::string& clientAddressOf(const RequestContext& context)
    {
        return context.request.remote_addr;
    }

} // namespace

// The handlers capture the service by reference and run long after this function returns, so the
// AccountService must outlive the router's use of them.
void addAccountRoutes(Router& router, AccountService& accounts)
{
    router.add("POST", "/api/auth/login", [&accounts](const RequestContext& context, httplib::Response& response) {
        const auto body = parseJsonObjectBody(context.request);
        // Fields are read before the service is called, so a body refused at this point has not
        // touched an account or a limit.
        const std::string email = requireString(body, "email");
        const std::string password = requireString(body, "password");
        writeJson(response, 200, accounts.login(email, password, clientAddressOf(context)));
    });

    router.add("POST", "/api/auth/register", [&accounts](const RequestContext& context, httplib::Response& response) {
        const auto body = parseJsonObjectBody(context.request);
        const std::string email = requireString(body, "email");
        const std::string password = requireString(body, "password");
        const std::string displayName = requireString(body, "display_name");
        const auto result = accounts.registerAccount(email, password, displayName, clientAddressOf(context));
        // The status and the body tell different things: 201 or 200 says whether an account was
        // created, while email_sent says whether the code went out. A new account whose mail
        // failed gives 201 with false.
        writeJson(response, result.created ? 201 : 200, emailSent(result.emailSent));
    });

    router.add("POST", "/api/auth/verify", [&accounts](const RequestContext& context, httplib::Response& response) {
        const auto body = parseJsonObjectBody(context.request);
        const std::string email = requireString(body, "email");
        const std::string code = requireString(body, "code");
        writeJson(response, 200, accounts.verify(email, code));
    });

    router.add("POST", "/api/auth/resend-code", [&accounts](const RequestContext& context, httplib::Response& response) {
        const auto body = parseJsonObjectBody(context.request);
        const std::string email = requireString(body, "email");
        // The client's address goes along because this request can send mail, and the service
        // needs it to count requests by address.
        writeJson(response, 200, emailSent(accounts.resendCode(email, clientAddressOf(context))));
    });

    router.add(
        "POST", "/api/auth/forgot-password", [&accounts](const RequestContext& context, httplib::Response& response) {
            const auto body = parseJsonObjectBody(context.request);
            const std::string email = requireString(body, "email");
            writeJson(response, 200, emailSent(accounts.forgotPassword(email, clientAddressOf(context))));
        });

    router.add(
        "POST", "/api/auth/reset-password", [&accounts](const RequestContext& context, httplib::Response& response) {
            const auto body = parseJsonObjectBody(context.request);
            const std::string email = requireString(body, "email");
            const std::string code = requireString(body, "code");
            const std::string newPassword = requireString(body, "new_password");
            // No result is looked at, so the success message follows whenever the call returns; a
            // refusal can reach the client only as an exception.
            accounts.resetPassword(email, code, newPassword);
            writeJson(response, 200, { { "message", "Password reset. Log in with your new password." } });
        });

    router.add(
        "POST", "/api/auth/change-password", [&accounts](const RequestContext& context, httplib::Response& response) {
            const auto body = parseJsonObjectBody(context.request);
            const std::string email = requireString(body, "email");
            const std::string currentPassword = requireString(body, "current_password");
            const std::string newPassword = requireString(body, "new_password");
            // As with the reset, returning normally means success, and a wrong current password
            // has to be reported by throwing.
            accounts.changePassword(email, currentPassword, newPassword);
            writeJson(response, 200, { { "message", "Password updated." } });
        });

    router.add("GET", "/api/auth/me", [&accounts](const RequestContext& context, httplib::Response& response) {
        // get_header_value gives an empty string when the header is absent, so me() has to handle
        // empty input. The value is passed whole, with any scheme such as "Bearer" still in front.
        writeJson(response, 200, accounts.me(context.request.get_header_value("Authorization")));
    });
}

} // namespace kalvoran

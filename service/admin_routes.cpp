/*
 * Connects the administrator URLs to AdminService. Each handler first turns the Authorization
 * header into an AdminCaller or SuperadminCaller, then reads the body where there is one, and
 * passes the caller on to the service method, whose result is written as JSON with status 200.
 * Failures travel as exceptions, since no handler catches them.
 */
#include "admin_routes.h"

#include "admin_service.h"
#include "http_router.h"
#include "json_body.h"

#include <httplib.h>

namespace kalvoran {

namespace {

    // A missing header comes back as an empty string, which authenticate answers with a 401.
    std::string authorizationOf(const RequestContext& context)
    {
        return context.request.get_header_value("Authorization");
    }

} // namespace

// The handlers capture the service by reference, so it must live as long as the router can call
// them.
void addAdminRoutes(Router& router, AdminService& admin)
{
    router.add("GET", "/api/auth/admin/users", [&admin](const RequestContext& context, httplib::Response& response) {
        const AdminCaller caller = admin.requireAdmin(authorizationOf(context));
        writeJson(response, 200, admin.listUsers(caller));
    });

    router.add("GET", "/api/auth/admin/toggleable-features",
        [&admin](const RequestContext& context, httplib::Response& response) {
            const SuperadminCaller caller = admin.requireSuperadmin(authorizationOf(context));
            writeJson(response, 200, admin.toggleableFeatures(caller));
        });

    router.add("POST", "/api/auth/admin/users/{}/verify",
        [&admin](const RequestContext& context, httplib::Response& response) {
            const AdminCaller caller = admin.requireAdmin(authorizationOf(context));
            // params.at(0) is the segment matched by {}, the e-mail of the account to act on.
            writeJson(response, 200, admin.verifyUser(caller, context.params.at(0)));
        });

    router.add("POST", "/api/auth/admin/users/{}/reset-password",
        [&admin](const RequestContext& context, httplib::Response& response) {
            const AdminCaller caller = admin.requireAdmin(authorizationOf(context));
            writeJson(response, 200, { { "email_sent", admin.sendPasswordReset(caller, context.params.at(0)) } });
        });

    router.add(
        "PATCH", "/api/auth/admin/users/{}/role", [&admin](const RequestContext& context, httplib::Response& response) {
            // Checked before the body is parsed, so a caller without the right gets the 401 or 403
            // and not an error about the JSON.
            const SuperadminCaller caller = admin.requireSuperadmin(authorizationOf(context));
            const auto body = parseJsonObjectBody(context.request);
            const std::string role = requireString(body, "role");
            writeJson(response, 200, admin.changeRole(caller, context.params.at(0), role));
        });

    router.add("PATCH", "/api/auth/admin/users/{}/features",
        [&admin](const RequestContext& context, httplib::Response& response) {
            const SuperadminCaller caller = admin.requireSuperadmin(authorizationOf(context));
            const auto body = parseJsonObjectBody(context.request);
            const auto features = requireStringList(body, "disabled_features");
            writeJson(response, 200, admin.setDisabledFeatures(caller, context.params.at(0), features));
        });
}

} // namespace kalvoran

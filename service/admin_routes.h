#pragma once

namespace kalvoran {

class AdminService;
class Router;

// The administrator routes under /api/auth/admin; the e-mail of the account acted on is one
// percent-encoded path segment.
void addAdminRoutes(Router& router, AdminService& admin);

} // namespace kalvoran

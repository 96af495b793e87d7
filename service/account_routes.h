#pragma once

namespace kalvoran {

class AccountService;
class Router;

// POST /api/auth/{login,register,verify,resend-code,forgot-password,reset-password,
// change-password} and GET /api/auth/me.
void addAccountRoutes(Router& router, AccountService& accounts);

} // namespace kalvoran

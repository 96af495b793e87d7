#pragma once

#include "service_app.h"
#include "service_settings.h"

#include <QString>

#include <istream>
#include <string>

namespace kalvoran {

// Creates a verified admin or superadmin account. Returns an empty text on success, else
// the reason.
QString createAdminAccount(const ServiceSettings& settings, const AdminAccountRequest& request,
    const std::string& password, const ServiceHooks& hooks = {});

// The first line of `in`, without its line end. When `in` is the terminal, typing is not
// echoed.
std::string readPasswordLine(std::istream& in, bool fromTerminal);

} // namespace kalvoran

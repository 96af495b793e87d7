#pragma once

#include <QString>
#include <exception>

// The text a page shows for a failed action: an account-service refusal's detail as it stands,
// any other failure's own description.
QString failureText(const std::exception& error);

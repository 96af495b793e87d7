/*
 * Declares the builders of the account e-mails; UserRecord can stay incomplete because it is only
 * passed by reference.
 */
#pragma once

#include "mailer.h"

#include <string>

namespace kalvoran {

struct UserRecord;

MailMessage verificationMail(const UserRecord& user, const std::string& code);
MailMessage passwordResetMail(const UserRecord& user, const std::string& code);

} // namespace kalvoran

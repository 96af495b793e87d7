/*
 * Composes the two e-mails that carry a code, one for verifying an account and one for resetting
 * its password. Address and name come from the user record and the code from the caller; sending
 * is left to the caller as well.
 */
#include "account_mail.h"

#include "account_store.h"

namespace kalvoran {

MailMessage verificationMail(const UserRecord& user, const std::string& code)
{
    // The two-argument arg() fills both places in one pass, so a display name containing "%2"
    // stays as typed; chained calls would put the code into it.
    return { user.email, QStringLiteral("Your Veltrasa verification code"),
        QStringLiteral("Hello %1,\n\n"
                       "Your Veltrasa verification code is %2.\n\n"
                       "Enter it in the app within 15 minutes to finish creating your account.\n"
                       "If you did not sign up for Veltrasa, you can ignore this e-mail.\n")
            .arg(user.displayName, QString::fromStdString(code)) };
}

MailMessage passwordResetMail(const UserRecord& user, const std::string& code)
{
    // The 15 minutes are plain text in both mails and do not follow the code's real lifetime if
    // that is changed.
    return { user.email, QStringLiteral("Your Veltrasa password reset code"),
        QStringLiteral("Hello %1,\n\n"
                       "Your Veltrasa password reset code is %2.\n\n"
                       "Enter it in the app within 15 minutes to choose a new password.\n"
                       "If you did not ask for a reset, you can ignore this e-mail; your password stays as it is.\n")
            .arg(user.displayName, QString::fromStdString(code)) };
}

} // namespace kalvoran

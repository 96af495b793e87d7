#pragma once

#include <QString>

// Field rules of the password recovery and change forms. Each gives the message to show, or an
// empty text when the input is acceptable.
namespace PasswordRules {

inline constexpr int minimumLength = 6;

// Recovery only asks for an at sign in the trimmed address; the service judges the rest.
QString recoveryEmail(const QString& email);

// The reset form reports one problem at a time: the code first, then the new password's
// length (spaces count), then the confirmation.
QString resetForm(const QString& code, const QString& newPassword, const QString& confirmation);

// The change dialog's messages sit under their fields and end without a period.
QString currentPassword(const QString& password);
QString newPassword(const QString& password);
QString confirmation(const QString& newPassword, const QString& confirmation);

} // namespace PasswordRules

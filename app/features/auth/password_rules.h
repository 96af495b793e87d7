#pragma once

#include <QString>

// The one set of password rules of the account forms (sign-up, reset, change). Each message
// function gives the text to show, or an empty text when the input is acceptable.
namespace PasswordRules {

inline constexpr int minimumLength = 6;

// Spaces count: a password goes to the service as typed.
bool isLongEnough(const QString& password);
// The confirmation must repeat the password exactly.
bool confirms(const QString& password, const QString& confirmation);

// A problem of the reset form and the inputs it is about, so that editing one of them retires it.
struct ResetProblem {
    enum Input { Code = 1, NewPassword = 2, Confirmation = 4 };
    QString message; // empty when the form may be sent
    int inputs = 0;  // Input flags
};

// The reset form reports one problem at a time: the code first, then the new password's
// length, then the confirmation; its messages end with a period.
ResetProblem resetForm(const QString& code, const QString& newPassword, const QString& confirmation);

// Messages that sit under their fields (sign-up and the change dialog) end without a period.
QString currentPassword(const QString& password);
QString newPassword(const QString& password);
QString confirmation(const QString& newPassword, const QString& confirmation);

} // namespace PasswordRules

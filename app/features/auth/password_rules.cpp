/*
 * Implements the password checks that the forms share. Two predicates, for length and for
 * equality, carry the rules; the message functions and resetForm() only put texts on their
 * results, so a changed rule takes effect in all of them.
 */
#include "features/auth/password_rules.h"

#include "features/auth/auth_validation.h"

#include <QCoreApplication>

namespace PasswordRules {

bool isLongEnough(const QString& password)
{
    // Counts UTF-16 units without trimming: six spaces pass, five letters fail, and a character
    // outside the basic plane counts as two.
    return password.size() >= minimumLength;
}

bool confirms(const QString& password, const QString& confirmation)
{
    return confirmation == password;
}

ResetProblem resetForm(const QString& code, const QString& newPassword, const QString& confirmation)
{
    // The first problem found returns at once, so a short password is not mentioned while the code
    // is still wrong.
    if (QString problem = AuthValidation::verificationCode(code); !problem.isEmpty())
        return { problem, ResetProblem::Code };
    if (!isLongEnough(newPassword)) {
        return {
            QCoreApplication::translate("PasswordRules", "New password must be at least %1 characters.").arg(minimumLength),
            ResetProblem::NewPassword
        };
    }
    // Either password may be the one to correct.
    if (!confirms(newPassword, confirmation)) {
        // The flags combine to 2 | 4 = 6, so an edit of either password matches.
        return { QCoreApplication::translate("PasswordRules", "Passwords do not match."),
            ResetProblem::NewPassword | ResetProblem::Confirmation };
    }
    return {};
}

QString currentPassword(const QString& password)
{
    return password.isEmpty() ? QCoreApplication::translate("PasswordRules", "Required") : QString();
}

QString newPassword(const QString& password)
{
    if (isLongEnough(password))
        return {};
    return QCoreApplication::translate("PasswordRules", "At least %1 characters").arg(minimumLength);
}

QString confirmation(const QString& newPassword, const QString& confirmation)
{
    // Two empty texts match, so an empty form gets the length message but none here.
    return confirms(newPassword, confirmation) ? QString()
                                               : QCoreApplication::translate("PasswordRules", "Passwords do not match");
}

} // namespace PasswordRules

#include "features/auth/password_rules.h"

#include "features/auth/auth_validation.h"

namespace PasswordRules {

QString recoveryEmail(const QString& email)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty() || !trimmed.contains(QLatin1Char('@')))
        return QStringLiteral("Enter a valid email.");
    return {};
}

QString resetForm(const QString& code, const QString& newPassword, const QString& confirmation)
{
    if (QString problem = AuthValidation::verificationCode(code); !problem.isEmpty())
        return problem;
    if (newPassword.size() < minimumLength)
        return QStringLiteral("New password must be at least 6 characters.");
    if (confirmation != newPassword)
        return QStringLiteral("Passwords do not match.");
    return {};
}

QString currentPassword(const QString& password)
{
    return password.isEmpty() ? QStringLiteral("Required") : QString();
}

QString newPassword(const QString& password)
{
    return password.size() < minimumLength ? QStringLiteral("At least 6 characters") : QString();
}

QString confirmation(const QString& newPassword, const QString& confirmation)
{
    return confirmation != newPassword ? QStringLiteral("Passwords do not match") : QString();
}

} // namespace PasswordRules

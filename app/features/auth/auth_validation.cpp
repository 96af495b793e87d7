#include "features/auth/auth_validation.h"

#include <QRegularExpression>

namespace AuthValidation {

QString signInEmail(const QString& email)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Enter your email");
    if (!trimmed.contains(QLatin1Char('@')))
        return QStringLiteral("Enter a valid email");
    return {};
}

QString signInPassword(const QString& password)
{
    return password.isEmpty() ? QStringLiteral("Enter your password") : QString();
}

QString signUpName(const QString& name)
{
    return name.trimmed().isEmpty() ? QStringLiteral("Enter your name") : QString();
}

QString signUpEmail(const QString& email)
{
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty())
        return QStringLiteral("Enter your email");
    if (!shape.match(trimmed).hasMatch())
        return QStringLiteral("Enter a valid email");
    return {};
}

QString signUpPassword(const QString& password)
{
    return password.size() < 6 ? QStringLiteral("At least 6 characters") : QString();
}

QString signUpConfirmation(const QString& password, const QString& confirmation)
{
    return confirmation != password ? QStringLiteral("Passwords do not match") : QString();
}

QString verificationCode(const QString& code)
{
    return code.trimmed().size() != 6 ? QStringLiteral("Enter the 6-digit code.") : QString();
}

} // namespace AuthValidation

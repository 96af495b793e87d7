/*
 * Checks one form field per call and answers with a translated message, or an empty text when the
 * field passes. The functions are independent of each other, so a form can call them in whatever
 * order it likes.
 */
#include "features/auth/auth_validation.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace AuthValidation {

namespace {

    QString text(const char* source)
    {
        // Takes a variable, so callers mark each literal with QT_TRANSLATE_NOOP for the extraction
        // tool; the context there must match this one.
        return QCoreApplication::translate("AuthValidation", source);
    }

    bool hasAtSign(const QString& trimmedEmail)
    {
        return trimmedEmail.contains(QLatin1Char('@'));
    }

} // namespace

QString signInEmail(const QString& email)
{
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty())
        return text(QT_TRANSLATE_NOOP("AuthValidation", "Enter your email"));
    if (!hasAtSign(trimmed))
        return text(QT_TRANSLATE_NOOP("AuthValidation", "Enter a valid email"));
    return {};
}

QString signInPassword(const QString& password)
{
    // Not trimmed: a single space counts as a password.
    return password.isEmpty() ? text(QT_TRANSLATE_NOOP("AuthValidation", "Enter your password")) : QString();
}

QString recoveryEmail(const QString& email)
{
    // An empty address has no at sign either.
    return hasAtSign(email.trimmed()) ? QString() : text(QT_TRANSLATE_NOOP("AuthValidation", "Enter a valid email."));
}

QString signUpName(const QString& name)
{
    return name.trimmed().isEmpty() ? text(QT_TRANSLATE_NOOP("AuthValidation", "Enter your name")) : QString();
}

QString signUpEmail(const QString& email)
{
    static const QRegularExpression shape(QStringLiteral("^[^@\\s]+@[^@\\s]+\\.[^@\\s]+$"));
    const QString trimmed = email.trimmed();
    if (trimmed.isEmpty())
        return text(QT_TRANSLATE_NOOP("AuthValidation", "Enter your email"));
    if (!shape.match(trimmed).hasMatch())
        return text(QT_TRANSLATE_NOOP("AuthValidation", "Enter a valid email"));
    return {};
}

QString verificationCode(const QString& code)
{
    // Inner spaces count: 123 456 has seven characters and is refused.
    return code.trimmed().size() != 6 ? text(QT_TRANSLATE_NOOP("AuthValidation", "Enter the 6-digit code.")) : QString();
}

} // namespace AuthValidation

#pragma once

#include <QString>

// The account forms' address, name and code rules (passwords follow PasswordRules). Each gives
// the message to show under the field, or an empty text when the field is acceptable.
namespace AuthValidation {

// Sign-in only asks for an at sign; the address is judged trimmed.
QString signInEmail(const QString& email);
QString signInPassword(const QString& password);

// Recovery asks what sign-in asks; the service judges the rest. Its message ends with a period.
QString recoveryEmail(const QString& email);

QString signUpName(const QString& name);
// Something@something.something, with no white space and no second at sign, after trimming.
QString signUpEmail(const QString& email);

// A trimmed code of exactly six characters, whatever they are; the message ends with a period.
QString verificationCode(const QString& code);

} // namespace AuthValidation

#pragma once

#include <QString>

// The account forms' field rules. Each gives the message to show under the field, or an empty
// text when the field is acceptable.
namespace AuthValidation {

// Sign-in only asks for an at sign; the address is judged trimmed.
QString signInEmail(const QString& email);
QString signInPassword(const QString& password);

QString signUpName(const QString& name);
// Something@something.something, with no white space and no second at sign, after trimming.
QString signUpEmail(const QString& email);
// At least six characters, spaces included.
QString signUpPassword(const QString& password);
QString signUpConfirmation(const QString& password, const QString& confirmation);

// A trimmed code of exactly six characters, whatever they are; the message ends with a period.
QString verificationCode(const QString& code);

} // namespace AuthValidation

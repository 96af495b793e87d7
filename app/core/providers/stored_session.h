#pragma once

#include "data/models/auth_user.h"

#include <QString>

// The text of the session record kept in the preferences, and its reverse. Reading throws
// JsonFields::FormatError or the JSON library's exception when the text is not such a record.
QString storedSessionText(const AuthUser& user);
AuthUser decodeStoredSession(const QString& text, bool* hadToken);

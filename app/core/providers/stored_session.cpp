/*
 * Writes a user as one line of JSON and reads it back.
 */
#include "core/providers/stored_session.h"

using JsonFields::Json;

QString storedSessionText(const AuthUser& user)
{
    // Invalid UTF-8 becomes a replacement character instead of an exception.
    return QString::fromStdString(user.toStoredJson().dump(-1, ' ', false, Json::error_handler_t::replace));
}

AuthUser decodeStoredSession(const QString& text, bool* hadToken)
{
    const QByteArray utf8 = text.toUtf8();
    return AuthUser::fromStoredJson(Json::parse(utf8.cbegin(), utf8.cend()), hadToken);
}

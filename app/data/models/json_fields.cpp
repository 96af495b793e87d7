/*
 * Supplies the parts of the JSON readers that need no template: the error type, the functions that
 * throw it with the key's name, and the text conversions. The templates in the header call these
 * once a check has failed.
 */
#include "data/models/json_fields.h"

#include <limits>

namespace JsonFields {

FormatError::FormatError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString FormatError::message() const
{
    // The constructor stored UTF-8, so non-ASCII text survives the trip; decodeList uses this to
    // put the element's index before the message.
    return QString::fromUtf8(what());
}

namespace Detail {

    void wrongKind(const char* key, const char* expected)
    {
        throw FormatError(QStringLiteral("\"%1\": expected %2").arg(QLatin1String(key), QLatin1String(expected)));
    }

    void missing(const char* key)
    {
        throw FormatError(QStringLiteral("\"%1\": required value is missing").arg(QLatin1String(key)));
    }

    void notAnObject(const QString& what)
    {
        throw FormatError(QStringLiteral("%1 is not a JSON object").arg(what));
    }

    qint64 checkedUnsigned(std::uint64_t value, const char* key)
    {
        // Compared before the cast, which could otherwise turn a large value negative:
        // 9223372036854775807 passes, one more throws.
        if (value > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
            wrongKind(key, "an integer in range");
        return static_cast<qint64>(value);
    }

} // namespace Detail

QString text(const Json& value)
{
    // For a value that is not a string, get_ref throws the library's own exception instead of
    // FormatError, so callers test isText first.
    const auto& utf8 = value.get_ref<const std::string&>();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Json toJson(const QString& value)
{
    return value.toStdString();
}

Json toJson(const QStringList& values)
{
    // Created as an array explicitly, so that an empty list is written as [] and not as null.
    Json array = Json::array();
    for (const QString& value : values)
        array.push_back(value.toStdString());
    return array;
}

} // namespace JsonFields

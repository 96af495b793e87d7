#include "data/models/json_fields.h"

#include <limits>

namespace JsonFields {

FormatError::FormatError(const QString& message)
    : std::runtime_error(message.toStdString())
{
}

QString FormatError::message() const
{
    return QString::fromUtf8(what());
}

namespace {

    const Json* member(const Json& object, const char* key)
    {
        const auto it = object.find(key);
        if (it == object.end() || it->is_null())
            return nullptr;
        return &*it;
    }

    [[noreturn]] void wrongKind(const char* key, const char* expected)
    {
        throw FormatError(QStringLiteral("\"%1\": expected %2").arg(QLatin1String(key), QLatin1String(expected)));
    }

    const Json& present(const Json& object, const char* key)
    {
        const Json* value = member(object, key);
        if (!value)
            throw FormatError(QStringLiteral("\"%1\": required value is missing").arg(QLatin1String(key)));
        return *value;
    }

    QString textOf(const Json& value, const char* key)
    {
        if (!value.is_string())
            wrongKind(key, "text");
        return text(value);
    }

    // Only a number written without fraction or exponent is an integer: 12.0 and 1e2 are not.
    qint64 integerOf(const Json& value, const char* key)
    {
        if (value.is_number_unsigned()) {
            const auto unsignedValue = value.get<std::uint64_t>();
            if (unsignedValue > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
                wrongKind(key, "an integer in range");
            return static_cast<qint64>(unsignedValue);
        }
        if (value.is_number_integer())
            return value.get<std::int64_t>();
        wrongKind(key, "an integer");
    }

    double numberOf(const Json& value, const char* key)
    {
        if (!value.is_number())
            wrongKind(key, "a number");
        return value.get<double>();
    }

    QStringList textListOf(const Json& value, const char* key)
    {
        if (!value.is_array())
            wrongKind(key, "a list of texts");
        QStringList list;
        list.reserve(static_cast<qsizetype>(value.size()));
        for (const Json& element : value) {
            if (!element.is_string())
                wrongKind(key, "a list of texts");
            list.append(text(element));
        }
        return list;
    }

} // namespace

const Json& requireObject(const Json& value, const QString& what)
{
    if (!value.is_object())
        throw FormatError(QStringLiteral("%1 is not a JSON object").arg(what));
    return value;
}

QString requireText(const Json& object, const char* key)
{
    return textOf(present(object, key), key);
}

QString optionalText(const Json& object, const char* key, const QString& fallback)
{
    const Json* value = member(object, key);
    return value ? textOf(*value, key) : fallback;
}

qint64 requireInteger(const Json& object, const char* key)
{
    return integerOf(present(object, key), key);
}

qint64 optionalInteger(const Json& object, const char* key, qint64 fallback)
{
    const Json* value = member(object, key);
    return value ? integerOf(*value, key) : fallback;
}

double requireNumber(const Json& object, const char* key)
{
    return numberOf(present(object, key), key);
}

double optionalNumber(const Json& object, const char* key, double fallback)
{
    const Json* value = member(object, key);
    return value ? numberOf(*value, key) : fallback;
}

bool optionalBool(const Json& object, const char* key, bool fallback)
{
    const Json* value = member(object, key);
    if (!value)
        return fallback;
    if (!value->is_boolean())
        wrongKind(key, "true or false");
    return value->get<bool>();
}

QStringList requireTextList(const Json& object, const char* key)
{
    return textListOf(present(object, key), key);
}

QStringList optionalTextList(const Json& object, const char* key)
{
    const Json* value = member(object, key);
    return value ? textListOf(*value, key) : QStringList {};
}

const Json& requireArray(const Json& object, const char* key)
{
    const Json& value = present(object, key);
    if (!value.is_array())
        wrongKind(key, "a list");
    return value;
}

QString text(const Json& value)
{
    const auto& utf8 = value.get_ref<const std::string&>();
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Json toJson(const QString& value)
{
    return value.toStdString();
}

Json toJson(const QStringList& values)
{
    Json array = Json::array();
    for (const QString& value : values)
        array.push_back(value.toStdString());
    return array;
}

} // namespace JsonFields

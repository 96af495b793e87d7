#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <vector>

// Typed access to the members of one decoded JSON object. Every reader throws FormatError,
// naming the key, when a value is of the wrong kind; optional readers fall back to their
// default only when the key is missing or null.
//
// The readers are written once for any JSON value type that offers the small set of access
// functions below: nlohmann's documents (the stored formats) and the fast reader's view of the
// shipped content files (simdjson_value.h).
namespace JsonFields {

using Json = nlohmann::ordered_json;
class SimdjsonValue;

class FormatError : public std::runtime_error {
public:
    explicit FormatError(const QString& message);
    QString message() const;
};

// Text from and to the UTF-8 std::string that the JSON library holds.
QString text(const Json& value);
Json toJson(const QString& value);
Json toJson(const QStringList& values);

// Access functions of a nlohmann value. nlohmann keeps the last of duplicate keys and reads a
// non-negative integer as unsigned.
// clang-format off
inline bool isNull(const Json& value) { return value.is_null(); }
inline bool isObject(const Json& value) { return value.is_object(); }
inline bool isArray(const Json& value) { return value.is_array(); }
inline bool isText(const Json& value) { return value.is_string(); }
inline bool isBool(const Json& value) { return value.is_boolean(); }
inline bool isNumber(const Json& value) { return value.is_number(); }
inline bool isSignedInteger(const Json& value) { return value.is_number_integer() && !value.is_number_unsigned(); }
inline bool isUnsignedInteger(const Json& value) { return value.is_number_unsigned(); }
inline QString textOf(const Json& value) { return text(value); }
inline bool boolOf(const Json& value) { return value.get<bool>(); }
inline double doubleOf(const Json& value) { return value.get<double>(); }
inline std::int64_t signedOf(const Json& value) { return value.get<std::int64_t>(); }
inline std::uint64_t unsignedOf(const Json& value) { return value.get<std::uint64_t>(); }
inline const Json* memberOf(const Json& object, const char* key)
{
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}
inline const Json& elementsOf(const Json& array) { return array; }
// clang-format on

namespace Detail {
    [[noreturn]] void wrongKind(const char* key, const char* expected);
    [[noreturn]] void missing(const char* key);
    [[noreturn]] void notAnObject(const QString& what);
    qint64 checkedUnsigned(std::uint64_t value, const char* key);

    // The member, or nothing when it is missing or null.
    template <typename Value>
    auto member(const Value& object, const char* key)
    {
        auto value = memberOf(object, key);
        if (value && isNull(*value))
            value = {};
        return value;
    }

    template <typename Value>
    auto present(const Value& object, const char* key)
    {
        auto value = member(object, key);
        if (!value)
            missing(key);
        return value;
    }

    template <typename Value>
    QString textIn(const Value& value, const char* key)
    {
        if (!isText(value))
            wrongKind(key, "text");
        return textOf(value);
    }

    // Only a number written without fraction or exponent is an integer: 12.0 and 1e2 are not.
    template <typename Value>
    qint64 integerIn(const Value& value, const char* key)
    {
        if (isUnsignedInteger(value))
            return checkedUnsigned(unsignedOf(value), key);
        if (isSignedInteger(value))
            return signedOf(value);
        wrongKind(key, "an integer");
    }

    template <typename Value>
    double numberIn(const Value& value, const char* key)
    {
        if (!isNumber(value))
            wrongKind(key, "a number");
        return doubleOf(value);
    }

    template <typename Value>
    QStringList textListIn(const Value& value, const char* key)
    {
        if (!isArray(value))
            wrongKind(key, "a list of texts");
        QStringList list;
        for (const auto& element : elementsOf(value)) {
            if (!isText(element))
                wrongKind(key, "a list of texts");
            list.append(textOf(element));
        }
        return list;
    }
} // namespace Detail

template <typename Value>
const Value& requireObject(const Value& value, const QString& what)
{
    if (!isObject(value))
        Detail::notAnObject(what);
    return value;
}

template <typename Value>
QString requireText(const Value& object, const char* key)
{
    return Detail::textIn(*Detail::present(object, key), key);
}

template <typename Value>
QString optionalText(const Value& object, const char* key, const QString& fallback)
{
    const auto value = Detail::member(object, key);
    return value ? Detail::textIn(*value, key) : fallback;
}

template <typename Value>
qint64 requireInteger(const Value& object, const char* key)
{
    return Detail::integerIn(*Detail::present(object, key), key);
}

template <typename Value>
qint64 optionalInteger(const Value& object, const char* key, qint64 fallback)
{
    const auto value = Detail::member(object, key);
    return value ? Detail::integerIn(*value, key) : fallback;
}

template <typename Value>
double requireNumber(const Value& object, const char* key)
{
    return Detail::numberIn(*Detail::present(object, key), key);
}

template <typename Value>
double optionalNumber(const Value& object, const char* key, double fallback)
{
    const auto value = Detail::member(object, key);
    return value ? Detail::numberIn(*value, key) : fallback;
}

template <typename Value>
bool optionalBool(const Value& object, const char* key, bool fallback)
{
    const auto value = Detail::member(object, key);
    if (!value)
        return fallback;
    if (!isBool(*value))
        Detail::wrongKind(key, "true or false");
    return boolOf(*value);
}

template <typename Value>
QStringList requireTextList(const Value& object, const char* key)
{
    return Detail::textListIn(*Detail::present(object, key), key);
}

template <typename Value>
QStringList optionalTextList(const Value& object, const char* key)
{
    const auto value = Detail::member(object, key);
    return value ? Detail::textListIn(*value, key) : QStringList {};
}

// The member, which must be an array.
template <typename Value>
decltype(auto) requireArray(const Value& object, const char* key)
{
    auto value = Detail::present(object, key);
    if (!isArray(*value))
        Detail::wrongKind(key, "a list");
    if constexpr (std::is_pointer_v<decltype(value)>)
        return static_cast<const Value&>(*value); // a member of the document
    else
        return Value(*value); // a view, as cheap to copy as a pointer
}

// One record of one value: each record reads nlohmann values with fromJson and the fast view with
// fromSimdjson (the view's type is only declared here, so it cannot share the name).
template <typename Record, typename Value>
Record recordFrom(const Value& value)
{
    if constexpr (std::is_same_v<Value, Json>)
        return Record::fromJson(value);
    else
        return Record::fromSimdjson(value);
}

// Decodes every element of a top-level array into a record, naming the failing element.
template <typename Record, typename Value>
std::vector<Record> decodeList(const Value& document)
{
    if (!isArray(document))
        throw FormatError(QStringLiteral("the top level is not a JSON array"));
    std::vector<Record> records;
    records.reserve(elementsOf(document).size());
    std::size_t index = 0;
    for (const auto& element : elementsOf(document)) {
        try {
            records.push_back(recordFrom<Record>(element));
        } catch (const FormatError& error) {
            throw FormatError(QStringLiteral("element %1: %2").arg(index).arg(error.message()));
        }
        ++index;
    }
    return records;
}

} // namespace JsonFields

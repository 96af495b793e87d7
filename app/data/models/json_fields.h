#pragma once

#include <QString>
#include <QStringList>
#include <nlohmann/json.hpp>
#include <stdexcept>

// Typed access to the members of one decoded JSON object. Every reader throws FormatError,
// naming the key, when a value is of the wrong kind; optional readers fall back to their
// default only when the key is missing or null.
namespace JsonFields {

using Json = nlohmann::ordered_json;

class FormatError : public std::runtime_error {
public:
    explicit FormatError(const QString& message);
    QString message() const;
};

const Json& requireObject(const Json& value, const QString& what);

QString requireText(const Json& object, const char* key);
QString optionalText(const Json& object, const char* key, const QString& fallback);

qint64 requireInteger(const Json& object, const char* key);
qint64 optionalInteger(const Json& object, const char* key, qint64 fallback);

double requireNumber(const Json& object, const char* key);
double optionalNumber(const Json& object, const char* key, double fallback);

bool optionalBool(const Json& object, const char* key, bool fallback);

QStringList requireTextList(const Json& object, const char* key);
QStringList optionalTextList(const Json& object, const char* key);

const Json& requireArray(const Json& object, const char* key);

// Text from and to the UTF-8 std::string that the JSON library holds.
QString text(const Json& value);
Json toJson(const QString& value);
Json toJson(const QStringList& values);

// Decodes every element of a top-level array with Record::fromJson, naming the failing element.
template <typename Record>
std::vector<Record> decodeList(const Json& document)
{
    if (!document.is_array())
        throw FormatError(QStringLiteral("the top level is not a JSON array"));
    std::vector<Record> records;
    records.reserve(document.size());
    for (std::size_t i = 0; i < document.size(); ++i) {
        try {
            records.push_back(Record::fromJson(document[i]));
        } catch (const FormatError& error) {
            throw FormatError(QStringLiteral("element %1: %2").arg(i).arg(error.message()));
        }
    }
    return records;
}

} // namespace JsonFields

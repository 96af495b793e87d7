#pragma once

#include "data/datasources/local/content_error.h"
#include "data/models/simdjson_value.h"

#include <string_view>
#include <vector>

// Turns the bytes of one shipped data file into its records, or throws ContentError naming the
// file. Two readers that agree on every input: the fast one that the repository uses, and
// nlohmann's, which the stored formats use and to which the fast one hands the rare file that
// simdjson refuses but nlohmann may read: an integer beyond 64 bits (a real number to nlohmann)
// or nesting deeper than simdjson's limit.
namespace ContentDecoder {

namespace Detail {
    [[noreturn]] void notValidJson(const QString& fileName);
    [[noreturn]] void wrongFormat(const QString& fileName, const JsonFields::FormatError& error);

    enum class Parsed { Document, NotJson, BeyondSimdjson };
    // Parses with simdjson, skipping a UTF-8 byte-order mark as nlohmann does.
    Parsed parse(simdjson::dom::parser& parser, const simdjson::padded_string& bytes, simdjson::dom::element& document);

    template <typename Record, typename Value>
    std::vector<Record> recordsOf(const QString& fileName, const Value& document)
    {
        try {
            return JsonFields::decodeList<Record>(document);
        } catch (const JsonFields::FormatError& error) {
            wrongFormat(fileName, error);
        }
    }
} // namespace Detail

template <typename Record>
std::vector<Record> withNlohmann(const QString& fileName, std::string_view bytes)
{
    const JsonFields::Json document = JsonFields::Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (document.is_discarded())
        Detail::notValidJson(fileName);
    return Detail::recordsOf<Record>(fileName, document);
}

template <typename Record>
std::vector<Record> withSimdjson(const QString& fileName, const simdjson::padded_string& bytes)
{
    simdjson::dom::parser parser;
    simdjson::dom::element document;
    switch (Detail::parse(parser, bytes, document)) {
    case Detail::Parsed::Document:
        return Detail::recordsOf<Record>(fileName, JsonFields::SimdjsonValue(document));
    case Detail::Parsed::BeyondSimdjson:
        return withNlohmann<Record>(fileName, bytes);
    case Detail::Parsed::NotJson:
        break;
    }
    Detail::notValidJson(fileName);
}

} // namespace ContentDecoder

/*
 * Holds the parts of the decoder that do not depend on the record type. parse sorts simdjson's
 * result codes into the three outcomes on which withSimdjson branches, and the two helpers throw
 * with the file's name in front.
 */
#include "data/datasources/local/content_decoder.h"

namespace ContentDecoder::Detail {

void notValidJson(const QString& fileName)
{
    throw ContentError(QStringLiteral("%1 is not valid JSON").arg(fileName));
}

void wrongFormat(const QString& fileName, const JsonFields::FormatError& error)
{
    throw ContentError(QStringLiteral("%1: %2").arg(fileName, error.message()));
}

// On success `document` refers to memory owned by `parser`, so the parser must outlive every use
// of it.
Parsed parse(simdjson::dom::parser& parser, const simdjson::padded_string& bytes, simdjson::dom::element& document)
{
    constexpr std::string_view byteOrderMark("\xEF\xBB\xBF");
    const std::string_view text(bytes);
    // With a mark, a 10-byte file is parsed from offset 3 as 7 bytes.
    const std::size_t skipped = text.starts_with(byteOrderMark) ? byteOrderMark.size() : 0;
    // The padding after the text stays in place, so simdjson may read past the end.
    switch (parser.parse(text.data() + skipped, text.size() - skipped, false).get(document)) {
    case simdjson::SUCCESS:
        return Parsed::Document;
    // Neither code proves the text invalid, so nlohmann gets the final word.
    case simdjson::NUMBER_ERROR:
    case simdjson::DEPTH_ERROR:
        return Parsed::BeyondSimdjson;
    default:
        return Parsed::NotJson;
    }
}

} // namespace ContentDecoder::Detail

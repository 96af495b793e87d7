/*
 * Reads and writes the records of official papers and derives their download address. A record
 * holds only the file name, so moving the downloads changes url() and leaves the stored data as it
 * is.
 */
#include "data/models/official_paper.h"

#include "data/models/simdjson_value.h"

#include "app_settings.h"

using namespace JsonFields;

QString OfficialPaper::url() const
{
    // The path brings its own leading slash, so the origin has to end without one.
    return QLatin1String(AppSettings::serviceOrigin) + QStringLiteral("/downloads/official-papers/") + fileName;
}

namespace {

// One description of the fields serves both readers.
template <typename Value>
OfficialPaper decode(const Value& json)
{
    requireObject(json, QStringLiteral("official paper"));
    // All six members are QStrings, so the compiler cannot notice a wrong order; it must follow
    // the declaration of the struct.
    return { requireText(json, "id"), requireText(json, "exam"), requireText(json, "session"),
        requireText(json, "label"), requireText(json, "docType"), requireText(json, "fileName") };
}

} // namespace

OfficialPaper OfficialPaper::fromJson(const Json& json)
{
    return decode(json);
}

OfficialPaper OfficialPaper::fromSimdjson(const SimdjsonValue& json)
{
    return decode(json);
}

Json OfficialPaper::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "exam", JsonFields::toJson(exam) },
        { "session", JsonFields::toJson(session) }, { "label", JsonFields::toJson(label) },
        { "docType", JsonFields::toJson(docType) }, { "fileName", JsonFields::toJson(fileName) } };
}

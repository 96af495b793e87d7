#include "data/models/official_paper.h"

#include "app_settings.h"

using namespace JsonFields;

QString OfficialPaper::url() const
{
    return QLatin1String(AppSettings::serviceOrigin) + QStringLiteral("/downloads/official-papers/") + fileName;
}

OfficialPaper OfficialPaper::fromJson(const Json& json)
{
    requireObject(json, QStringLiteral("official paper"));
    return { requireText(json, "id"), requireText(json, "exam"), requireText(json, "session"),
        requireText(json, "label"), requireText(json, "docType"), requireText(json, "fileName") };
}

Json OfficialPaper::toJson() const
{
    return { { "id", JsonFields::toJson(id) }, { "exam", JsonFields::toJson(exam) },
        { "session", JsonFields::toJson(session) }, { "label", JsonFields::toJson(label) },
        { "docType", JsonFields::toJson(docType) }, { "fileName", JsonFields::toJson(fileName) } };
}

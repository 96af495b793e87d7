/*
 * Turns the reply for the version file into an update to offer, or nothing, by checking in turn
 * the reply, the JSON, the build number and the address.
 */
#include "core/services/version_file.h"

#include "data/models/json_fields.h"

#include <QUrl>

using JsonFields::Json;

namespace {

bool isInstallerAddress(const QString& url)
{
    const QUrl parsed(url, QUrl::StrictMode);
    return parsed.isValid() && parsed.scheme() == QLatin1String("https") && !parsed.host().isEmpty();
}

} // namespace

std::optional<AvailableUpdate> offeredUpdate(const ServiceHttp::Reply& reply, qint64 runningBuild)
{
    if (!reply.completed || reply.status >= 400)
        return std::nullopt;
    const auto text = reply.utf8Body();
    if (!text)
        return std::nullopt;
    // The last argument turns parse exceptions off, so malformed text comes back as a discarded
    // value.
    const Json file = Json::parse(text->cbegin(), text->cend(), nullptr, false);
    if (file.is_discarded() || !file.is_object())
        return std::nullopt;
    const qint64 buildNumber = JsonFields::optionalInteger(file, "buildNumber", 0);
    AvailableUpdate update;
    update.version = JsonFields::optionalText(file, "version", QString());
    update.windowsUrl = JsonFields::optionalText(file, "windowsUrl", QString());
    // Equal builds offer nothing: with 19 running, 19 in the file ends here and 20 passes the
    // comparison. A missing number reads as 0.
    if (runningBuild >= buildNumber || update.windowsUrl.isEmpty())
        return std::nullopt;
    if (!isInstallerAddress(update.windowsUrl)) // an installer only ever comes over https
        return std::nullopt;
    return update;
}

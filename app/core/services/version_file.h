#pragma once

#include "data/services/service_http.h"

#include <QString>
#include <optional>

// A newer desktop build that the download service offers.
struct AvailableUpdate {
    QString version;
    QString windowsUrl;
    QString platformLabel = QStringLiteral("Windows");

    friend bool operator==(const AvailableUpdate&, const AvailableUpdate&) = default;
};

// The update that a reply for `/downloads/version.json` offers over `runningBuild`: one with a
// higher build number and an https installer address; none for an error status or a body that
// is not a JSON object. Throws JsonFields::FormatError when a member is of the wrong kind.
std::optional<AvailableUpdate> offeredUpdate(const ServiceHttp::Reply& reply, qint64 runningBuild);

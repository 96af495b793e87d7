#pragma once

#include <QString>
#include <QUrl>
#include <optional>

// The one origin (scheme, host, port) of the remote service. It must be https; plain http is
// accepted only on a loopback host, for local runs and tests.
namespace ServiceOrigin {

// The origin as a URL without path, or none when `origin` is not an acceptable origin.
std::optional<QUrl> parse(const QString& origin);

// Like parse, but a bad origin is a programming error (the setting is checked when building).
QUrl require(const QString& origin);

bool isLoopbackHost(const QString& host);

} // namespace ServiceOrigin

#pragma once

#include "core/services/version_file.h"
#include "data/services/service_http.h"

#include <QCoroTask>
#include <QString>
#include <chrono>
#include <memory>
#include <optional>

class Clock;

// Asks the download service for `/downloads/version.json` and compares its build number with
// the running one. Silent by design: every failure means "nothing to offer".
class UpdateChecker {
public:
    static constexpr std::chrono::milliseconds defaultTimeout { 8000 };

    UpdateChecker(const QString& serviceOrigin, const Clock& clock, QString productVersion,
        std::chrono::milliseconds timeout = defaultTimeout);

    // The app's checker (compiled service origin, system clock, product version); it lives
    // until the application object goes.
    static UpdateChecker& standard();
    // Puts `checker` in the standard one's place, for a test's loopback server.
    static void setStandard(std::unique_ptr<UpdateChecker> checker);

    // An update when the service offers a higher build with an https installer address; none
    // otherwise. It never fails.
    QCoro::Task<std::optional<AvailableUpdate>> check();

    // The second "+"-separated part of the product version as a decimal integer ("1.0.18+19"
    // gives 19); 0 when there is none or it is not an integer.
    static qint64 runningBuildNumber(const QString& productVersion);

private:
    QCoro::Task<std::optional<AvailableUpdate>> fetch();

    ServiceHttp m_http;
    const Clock& m_clock;
    QString m_productVersion;
    qint64 m_lastCacheValue = -1;
};

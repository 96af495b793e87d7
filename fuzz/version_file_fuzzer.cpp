// The update check's version file, as the download service's reply. An offer is only ever a
// higher build with an https installer address.
#include "core/services/version_file.h"
#include "data/models/json_fields.h"
#include "reply_input.h"

#include <QUrl>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    constexpr qint64 runningBuild = 19;
    std::optional<AvailableUpdate> offer;
    try {
        offer = offeredUpdate(replyFrom(data, size), runningBuild);
    } catch (const JsonFields::FormatError&) {
        return 0;
    }
    if (offer && QUrl(offer->windowsUrl).scheme() != QLatin1String("https"))
        std::abort();
    return 0;
}

#include "download_routes.h"

#include "api_error.h"
#include "downloads.h"
#include "http_router.h"
#include "missing_paper_page.h"

#include <QFile>
#include <QFileInfo>

#include <httplib.h>

#include <fstream>
#include <memory>

namespace kalvoran {

namespace {

    std::string contentTypeOf(const QString& path)
    {
        const QString suffix = QFileInfo(path).suffix().toLower();
        if (suffix == QLatin1String("pdf"))
            return "application/pdf";
        if (suffix == QLatin1String("txt"))
            return "text/plain; charset=utf-8";
        if (suffix == QLatin1String("json"))
            return "application/json";
        if (suffix == QLatin1String("png"))
            return "image/png";
        if (suffix == QLatin1String("jpg") || suffix == QLatin1String("jpeg"))
            return "image/jpeg";
        if (suffix == QLatin1String("zip"))
            return "application/zip";
        return "application/octet-stream";
    }

    // RFC 5987 form, so any file name is safe inside the header.
    std::string dispositionOf(const std::string& fileName)
    {
        static const char hex[] = "0123456789ABCDEF";
        std::string encoded;
        for (const unsigned char c : fileName) {
            if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
                encoded += static_cast<char>(c);
            } else {
                encoded += '%';
                encoded += hex[c >> 4];
                encoded += hex[c & 15];
            }
        }
        return "inline; filename*=UTF-8''" + encoded;
    }

} // namespace

void addDownloadRoutes(Router& router, const Downloads& downloads)
{
    router.add("GET", "/downloads/version.json", [&downloads](const RequestContext&, httplib::Response& response) {
        writeJson(response, 200, downloads.version());
    });

    router.add("GET", "/downloads/official-papers/{}",
        [&downloads](const RequestContext& context, httplib::Response& response) {
            const std::string& name = context.params.at(0);
            if (!isPlainFileName(name))
                throw ApiError(400, "Not a valid file name.");
            const auto path = downloads.officialPaper(name);
            if (!path) {
                writeMissingPaperPage(response, name);
                return;
            }
            auto stream = std::make_shared<std::ifstream>(QFile::encodeName(*path).toStdString(), std::ios::binary);
            if (!*stream)
                throw ApiError(404, "Not found.");
            const auto size = static_cast<size_t>(QFileInfo(*path).size());
            response.status = 200;
            response.set_header("X-Content-Type-Options", "nosniff");
            response.set_header("Content-Disposition", dispositionOf(name));
            response.set_content_provider(
                size, contentTypeOf(*path), [stream](size_t offset, size_t length, httplib::DataSink& sink) {
                    char buffer[64 * 1024];
                    stream->clear();
                    stream->seekg(static_cast<std::streamoff>(offset));
                    const size_t wanted = std::min(length, sizeof buffer);
                    stream->read(buffer, static_cast<std::streamsize>(wanted));
                    const auto got = stream->gcount();
                    if (got <= 0)
                        return false;
                    sink.write(buffer, static_cast<size_t>(got));
                    return true;
                });
        });
}

} // namespace kalvoran

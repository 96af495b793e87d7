// A raw request target and method, dispatched by the service's router over routes shaped like
// its own. The first byte picks the method. Every request gets one of the router's answers, and
// a matched route gets one non-empty segment per "{}".
#include "http_router.h"

#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iterator>

namespace {

kalvoran::Router makeRouter()
{
    kalvoran::Router router;
    const auto expect = [](std::size_t params) {
        return [params](const kalvoran::RequestContext& context, httplib::Response& response) {
            for (const std::string& param : context.params) {
                if (param.empty())
                    std::abort();
            }
            if (context.params.size() != params)
                std::abort();
            kalvoran::writeJson(response, 200, { { "params", context.params } });
        };
    };
    router.add("POST", "/api/auth/login", expect(0));
    router.add("GET", "/api/auth/me", expect(0));
    router.add("GET", "/api/auth/admin/users", expect(0));
    router.add("POST", "/api/auth/admin/users/{}/verify", expect(1));
    router.add("PATCH", "/api/auth/admin/users/{}/features", expect(1));
    router.add("GET", "/downloads/version.json", expect(0));
    router.add("GET", "/downloads/official-papers/{}", expect(1));
    router.add("GET", "/api/exams/daily", expect(0));
    return router;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const kalvoran::Router router = makeRouter();
    static const char* const methods[] = { "GET", "HEAD", "POST", "PATCH", "DELETE" };
    if (size == 0)
        return 0;
    httplib::Request request;
    request.method = methods[data[0] % std::size(methods)];
    request.target.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    httplib::Response response;
    router.dispatch(request, response);
    switch (response.status) {
    case 200:
    case 400:
    case 404:
    case 405:
        return 0;
    default:
        std::abort();
    }
}

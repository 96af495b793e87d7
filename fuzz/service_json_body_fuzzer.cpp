// A request body sent to the service, read as the account and admin routes read it. The first
// byte picks the Content-Type.
#include "api_error.h"
#include "json_body.h"

#include <httplib.h>

#include <cstddef>
#include <cstdint>
#include <iterator>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const char* const contentTypes[]
        = { "application/json", "Application/JSON ; charset=utf-8", "text/plain", "application/jsonx" };
    if (size == 0)
        return 0;
    httplib::Request request;
    request.set_header("Content-Type", contentTypes[data[0] % std::size(contentTypes)]);
    request.body.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    try {
        const nlohmann::json body = kalvoran::parseJsonObjectBody(request);
        for (const char* key : { "email", "password", "display_name", "code", "new_password", "role" }) {
            try {
                kalvoran::requireString(body, key);
            } catch (const kalvoran::ApiError&) {
            }
        }
        kalvoran::requireStringList(body, "disabled_features");
    } catch (const kalvoran::ApiError&) {
    }
    return 0;
}

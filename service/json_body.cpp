/*
 * Checks a request body step by step and reads typed fields from it. parseJsonObjectBody comes
 * first and yields an object, and the field readers then look up single keys in it. Each failed
 * check leaves as an ApiError, which the router turns into the reply.
 */
#include "json_body.h"

#include "api_error.h"

#include <httplib.h>

#include <algorithm>
#include <cctype>

namespace kalvoran {

namespace {

    constexpr int maxNestingDepth = 16;

    // Not a JSON library exception, so the parse below can tell excessive nesting from bad syntax.
    struct TooDeep { };

    bool isJsonMediaType(const std::string& contentType)
    {
        // Parameters and letter case do not count: "Application/JSON; charset=utf-8" is accepted.
        std::string mediaType = contentType.substr(0, contentType.find(';'));
        mediaType.erase(
            std::remove_if(mediaType.begin(), mediaType.end(), [](unsigned char c) { return std::isspace(c); }),
            mediaType.end());
        std::transform(mediaType.begin(), mediaType.end(), mediaType.begin(),
            [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return mediaType == "application/json";
    }

} // namespace

nlohmann::json parseJsonObjectBody(const httplib::Request& request)
{
    // Requiring the JSON media type keeps plain cross-site form posts from a browser out.
    if (!isJsonMediaType(request.get_header_value("Content-Type")))
        throw ApiError(415, "Content-Type must be application/json.");

    nlohmann::json body;
    try {
        // Throwing ends the parse at once; returning false would merely drop the value and read
        // on.
        body = nlohmann::json::parse(request.body, [](int depth, nlohmann::json::parse_event_t, nlohmann::json&) {
            if (depth > maxNestingDepth)
                throw TooDeep {};
            return true;
        });
    } catch (const TooDeep&) {
        throw ApiError(400, "Request body is nested too deeply.");
    } catch (const nlohmann::json::exception&) {
        throw ApiError(400, "Request body is not valid JSON.");
    }
    // A bare number or a list is valid JSON too, and is refused here.
    if (!body.is_object())
        throw ApiError(400, "Request body must be a JSON object.");
    return body;
}

std::string requireString(const nlohmann::json& body, const char* key)
{
    const auto it = body.find(key);
    // Null is tested before the type, so it is reported as missing. An empty string passes.
    if (it == body.end() || it->is_null())
        throw ApiError(400, std::string("Missing required field \"") + key + "\".");
    if (!it->is_string())
        throw ApiError(400, std::string("Field \"") + key + "\" must be text.");
    return it->get<std::string>();
}

std::vector<std::string> requireStringList(const nlohmann::json& body, const char* key)
{
    const auto it = body.find(key);
    if (it == body.end() || it->is_null())
        throw ApiError(400, std::string("Missing required field \"") + key + "\".");
    // The array test must come first: the library iterates a single value as a range of one, so a
    // bare string would pass all_of. An empty list is accepted.
    if (!it->is_array() || !std::all_of(it->begin(), it->end(), [](const auto& v) { return v.is_string(); }))
        throw ApiError(400, std::string("Field \"") + key + "\" must be a list of text values.");
    std::vector<std::string> values;
    for (const auto& v : *it)
        values.push_back(v.get<std::string>());
    return values;
}

} // namespace kalvoran

/*
 * Takes a raw request target apart, finds the first route that fits both path and method, and runs
 * its handler. Routes are tried one after another in the order they were added, so of two patterns
 * that both fit, the earlier one wins. Exceptions derived from std::exception that a handler
 * throws are turned into JSON replies here, and a path known only under other methods gets a 405
 * instead of a 404. Every reply made in this code goes out through writeJson.
 */
#include "http_router.h"

#include "api_error.h"
#include "database.h"

#include <httplib.h>

namespace kalvoran {

namespace {

    int hexValue(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    // False means a broken escape, and out then holds only the part decoded so far. A plus sign
    // stays a plus sign.
    bool percentDecode(const std::string& in, std::string& out)
    {
        out.clear();
        for (size_t i = 0; i < in.size(); ++i) {
            if (in[i] != '%') {
                out += in[i];
                continue;
            }
            // Both digits must lie inside the string: "%2F" passes with 0 + 2 < 3, while "a%2"
            // fails with 1 + 2 >= 3.
            if (i + 2 >= in.size())
                return false;
            const int hi = hexValue(in[i + 1]);
            const int lo = hexValue(in[i + 2]);
            if (hi < 0 || lo < 0)
                return false;
            out += static_cast<char>(hi * 16 + lo);
            // Together with the loop's own step this passes the whole escape, so decoded text is
            // not decoded again: "%2541" becomes "%41", not "A".
            i += 2;
        }
        return true;
    }

    std::vector<std::string> splitPattern(const std::string& pattern)
    {
        std::vector<std::string> segments;
        // Starts behind the leading slash, which is assumed and not checked. "/" gives one empty
        // segment, just as splitTargetPath does for the same path.
        size_t start = 1;
        while (start <= pattern.size()) {
            const size_t end = pattern.find('/', start);
            segments.push_back(pattern.substr(start, end == std::string::npos ? std::string::npos : end - start));
            if (end == std::string::npos)
                break;
            start = end + 1;
        }
        return segments;
    }

    // The params are meaningful only when this returns true; a failed match may leave some from
    // this or an earlier route.
    bool matches(const std::vector<std::string>& pattern, const std::vector<std::string>& segments,
        std::vector<std::string>& params)
    {
        if (pattern.size() != segments.size())
            return false;
        params.clear();
        for (size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == "{}") {
                // A placeholder needs some text, so "/users//verify" does not fit
                // "/users/{}/verify".
                if (segments[i].empty())
                    return false;
                params.push_back(segments[i]);
            } else if (pattern[i] != segments[i]) {
                return false;
            }
        }
        return true;
    }

} // namespace

bool splitTargetPath(const std::string& target, std::vector<std::string>& segments)
{
    segments.clear();
    // The query is cut off before decoding, so an encoded question mark stays part of the path.
    const std::string path = target.substr(0, target.find('?'));
    if (path.empty() || path.front() != '/')
        return false;
    size_t start = 1;
    // Runs at least once, and a trailing slash adds an empty last segment: "/a/" gives "a" and "",
    // which does not match the pattern "/a".
    while (true) {
        const size_t end = path.find('/', start);
        std::string decoded;
        if (!percentDecode(path.substr(start, end == std::string::npos ? std::string::npos : end - start), decoded))
            return false;
        segments.push_back(std::move(decoded));
        if (end == std::string::npos)
            return true;
        start = end + 1;
    }
}

void Router::add(const std::string& method, const std::string& pattern, RouteHandler handler)
{
    m_routes.push_back({ method, splitPattern(pattern), std::move(handler) });
}

void Router::dispatch(const httplib::Request& request, httplib::Response& response) const
{
    std::vector<std::string> segments;
    if (!splitTargetPath(request.target, segments)) {
        writeError(response, 400, "Malformed request path.");
        return;
    }
    // HEAD is looked up as GET; the handler still sees the original method in its request.
    const std::string method = request.method == "HEAD" ? "GET" : request.method;

    std::string allowed;
    std::vector<std::string> params;
    for (const Route& route : m_routes) {
        if (!matches(route.segments, segments, params))
            continue;
        // Keep looking, since a later route may have the same path with the right method. For a
        // DELETE on a path with GET and POST routes, allowed ends as "GET, POST".
        if (route.method != method) {
            allowed += (allowed.empty() ? "" : ", ") + route.method;
            continue;
        }
        // Clauses are tried in order, so the general one has to stay last. The text of a storage
        // failure goes to the reporter only, and the client gets a fixed sentence.
        try {
            route.handler(RequestContext { request, params }, response);
        } catch (const ApiError& error) {
            if (error.retryAfterSeconds() > 0)
                response.set_header("Retry-After", std::to_string(error.retryAfterSeconds()));
            writeError(response, error.status(), error.detail());
        } catch (const StoreError& error) {
            if (m_reportError)
                m_reportError(std::string("storage failure: ") + error.what());
            writeError(response, 500, "The server could not complete the request. Try again later.");
        } catch (const std::exception&) {
            if (m_reportError)
                m_reportError("unexpected failure while handling a request");
            writeError(response, 500, "The server could not complete the request. Try again later.");
        }
        return;
    }
    if (!allowed.empty()) {
        response.set_header("Allow", allowed);
        writeError(response, 405, "Method not allowed.");
        return;
    }
    writeError(response, 404, "Not found.");
}

void writeJson(httplib::Response& response, int status, const nlohmann::ordered_json& body)
{
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    // With the replace handler, invalid UTF-8 becomes a replacement character. The default would
    // throw, and from an error reply that exception would leave dispatch.
    response.set_content(
        body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace), "application/json; charset=utf-8");
}

void writeError(httplib::Response& response, int status, const std::string& detail)
{
    writeJson(response, status, nlohmann::ordered_json { { "detail", detail } });
}

} // namespace kalvoran

#pragma once

#include <nlohmann/json.hpp>

#include <functional>
#include <string>
#include <vector>

namespace httplib {
struct Request;
struct Response;
}

namespace kalvoran {

struct RequestContext {
    const httplib::Request& request;
    // The `{}` segments of the route, percent-decoded one segment at a time, so an encoded
    // slash stays inside its segment.
    std::vector<std::string> params;
};

using RouteHandler = std::function<void(const RequestContext&, httplib::Response&)>;

// Matches the raw request target segment by segment. Handlers throw ApiError for refusals;
// everything else that escapes a handler becomes a 500 without details.
class Router {
public:
    using ErrorReporter = std::function<void(const std::string&)>;

    // `pattern` is a path such as "/api/auth/admin/users/{}/verify".
    void add(const std::string& method, const std::string& pattern, RouteHandler handler);
    void setErrorReporter(ErrorReporter reporter) { m_reportError = std::move(reporter); }

    void dispatch(const httplib::Request& request, httplib::Response& response) const;

private:
    struct Route {
        std::string method;
        std::vector<std::string> segments;
        RouteHandler handler;
    };
    std::vector<Route> m_routes;
    ErrorReporter m_reportError;
};

// Splits the path of a raw request target ("/a/b%2Fc?x=1") into decoded segments.
// Returns false when a percent escape is malformed or the target is not a path.
bool splitTargetPath(const std::string& target, std::vector<std::string>& segments);

void writeJson(httplib::Response& response, int status, const nlohmann::ordered_json& body);
void writeError(httplib::Response& response, int status, const std::string& detail);

} // namespace kalvoran

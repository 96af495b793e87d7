#pragma once

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace httplib {
struct Request;
}

namespace kalvoran {

// Reads a request body that must be one JSON object. Throws ApiError (400, 415) with a
// message the app can show; never trusts the shape of what it was given.
nlohmann::json parseJsonObjectBody(const httplib::Request& request);

// Field readers over a parsed body; a missing, null or wrongly typed field is a 400.
std::string requireString(const nlohmann::json& body, const char* key);
std::vector<std::string> requireStringList(const nlohmann::json& body, const char* key);

} // namespace kalvoran

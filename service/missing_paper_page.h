#pragma once

#include <string>

namespace httplib {
struct Response;
}

namespace kalvoran {

// Answers 404 with a short page for an official paper this server does not hold. The app hands
// these addresses to the reader's browser, so the reader sees a page that says why, not a bare
// status.
void writeMissingPaperPage(httplib::Response& response, const std::string& fileName);

} // namespace kalvoran

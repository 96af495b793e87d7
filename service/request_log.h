#pragma once

#include <functional>
#include <string>

namespace kalvoran {

// Receives finished log lines; the default writes them to standard error.
using LogSink = std::function<void(const std::string& line)>;

LogSink standardErrorLog();

// One line per request: method, path without query, status and time taken. Never a body,
// a header value or a query: those carry passwords, codes and tokens.
std::string formatRequestLine(const std::string& method, const std::string& target, int status, double milliseconds);

// Control characters and anything outside printable ASCII are written as \xHH so that a
// crafted path cannot forge log lines.
std::string printableForLog(const std::string& text);

} // namespace kalvoran

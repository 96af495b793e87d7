/*
 * Builds one-line log entries from request data and offers a sink that writes whole lines to
 * standard error.
 */
#include "request_log.h"

#include <QDateTime>

#include <cstdio>
#include <iostream>
#include <mutex>

namespace kalvoran {

LogSink standardErrorLog()
{
    return [](const std::string& line) {
        // Shared by the sinks made here, so lines from several threads do not mix.
        static std::mutex mutex;
        const std::lock_guard lock(mutex);
        std::cerr << line << std::endl;
    };
}

std::string printableForLog(const std::string& text)
{
    std::string out;
    out.reserve(text.size());
    // Unsigned, so that bytes from 0x80 up compare as large numbers and are escaped. The backslash
    // is escaped too: a line feed becomes \x0A, while the same four characters in the text become
    // \x5Cx0A.
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7f && c != '\\') {
            out += static_cast<char>(c);
        } else {
            char escaped[5];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", c);
            out += escaped;
        }
    }
    return out;
}

std::string formatRequestLine(const std::string& method, const std::string& target, int status, double milliseconds)
{
    const std::string path = target.substr(0, target.find('?'));
    std::string line = QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString();
    line += ' ';
    line += printableForLog(method);
    line += ' ';
    // Cut before escaping, so even a path of escaped bytes takes at most 2048 characters plus the
    // dots.
    line += printableForLog(path.size() > 512 ? path.substr(0, 512) + "..." : path);
    line += ' ';
    line += std::to_string(status);
    line += ' ';
    if (milliseconds < 0) {
        line += '-';
    } else {
        char buffer[32];
        std::snprintf(buffer, sizeof buffer, "%.1fms", milliseconds);
        line += buffer;
    }
    return line;
}

} // namespace kalvoran

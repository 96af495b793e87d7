/*
 * Answers a request for a document that is not on this server with a small HTML page instead of a
 * JSON error. The file name is the only variable part of the page, and it passes through
 * escapeHtml before it is inserted.
 */
#include "missing_paper_page.h"

#include <httplib.h>

namespace kalvoran {

namespace {

    // Works in one pass over the input, so the ampersands it adds are not escaped again.
    // Multi-byte UTF-8 comes through whole, since none of its bytes equals one of these five ASCII
    // characters.
    std::string escapeHtml(const std::string& text)
    {
        std::string escaped;
        // A lower bound only: "Q&A" grows from 3 characters to 7.
        escaped.reserve(text.size());
        for (const char c : text) {
            switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '"':
                escaped += "&quot;";
                break;
            case '\'':
                escaped += "&#39;";
                break;
            default:
                escaped += c;
            }
        }
        return escaped;
    }

} // namespace

void writeMissingPaperPage(httplib::Response& response, const std::string& fileName)
{
    response.status = 404;
    // The document may be deployed later; no cache should keep this answer.
    response.set_header("Cache-Control", "no-store");
    // Tells the browser to keep to the declared HTML type and not guess another from the content.
    response.set_header("X-Content-Type-Options", "nosniff");
    // A body that is not empty also matters to the error handler in HttpServer, which would
    // otherwise put its JSON detail in place of this page.
    response.set_content("<!DOCTYPE html>\n"
                         "<html lang=\"en\">\n"
                         "<head>\n"
                         "<meta charset=\"utf-8\">\n"
                         "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">\n"
                         "<title>Document not available</title>\n"
                         "<style>body{font-family:sans-serif;max-width:40rem;margin:3rem auto;padding:0 1rem;"
                         "line-height:1.5}</style>\n"
                         "</head>\n"
                         "<body>\n"
                         "<h1>Document not available</h1>\n"
                         "<p>The document <strong>"
            + escapeHtml(fileName)
            + "</strong> has not been deployed to this server.</p>\n"
              "<p>Official question papers, answer keys and solutions are published by the exam's conducting "
              "body. Please look for this document on its official website.</p>\n"
              "</body>\n"
              "</html>\n",
        "text/html; charset=utf-8");
}

} // namespace kalvoran

#include "http_server.h"

#include "http_router.h"

#include <httplib.h>

#include <algorithm>
#include <chrono>

namespace kalvoran {

namespace {

    constexpr size_t connectionWorkers = 64;

    using SteadyClock = std::chrono::steady_clock;

    // The request log needs the start time of the request handled on this worker thread.
    thread_local SteadyClock::time_point t_requestStart {};

    std::string lowerCase(std::string text)
    {
        std::transform(
            text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return text;
    }

    // "127.0.0.1:8787" -> "127.0.0.1", "[::1]:8787" -> "::1"
    std::string hostNameOf(const std::string& hostHeader)
    {
        if (!hostHeader.empty() && hostHeader.front() == '[') {
            const size_t close = hostHeader.find(']');
            return close == std::string::npos ? hostHeader : hostHeader.substr(1, close - 1);
        }
        return lowerCase(hostHeader.substr(0, hostHeader.find(':')));
    }

    const char* defaultDetail(int status)
    {
        switch (status) {
        case 400:
            return "Malformed request.";
        case 404:
            return "Not found.";
        case 405:
            return "Method not allowed.";
        case 413:
            return "Request body is too large.";
        case 414:
            return "Request path is too long.";
        case 416:
            return "Requested range is not available.";
        default:
            return "The request could not be handled.";
        }
    }

} // namespace

bool isLoopbackHost(const std::string& host)
{
    const std::string name = lowerCase(host);
    return name == "localhost" || name == "::1" || name.rfind("127.", 0) == 0;
}

HttpServer::HttpServer(HttpServerOptions options, const Router& router, LogSink log)
    : m_options(std::move(options))
    , m_router(router)
    , m_log(std::move(log))
{
}

HttpServer::~HttpServer()
{
    stop();
}

bool HttpServer::isTls() const
{
    return !m_options.tlsCertificate.isEmpty();
}

bool HttpServer::bind(QString* error)
{
    if (isTls()) {
        const QByteArray cert = m_options.tlsCertificate.toLocal8Bit();
        const QByteArray key = m_options.tlsKey.toLocal8Bit();
        m_server = std::make_unique<httplib::SSLServer>(cert.constData(), key.constData());
        if (!m_server->is_valid()) {
            *error = QStringLiteral("could not load the TLS certificate %1 or key %2")
                         .arg(m_options.tlsCertificate, m_options.tlsKey);
            return false;
        }
    } else {
        m_server = std::make_unique<httplib::Server>();
    }

    httplib::Server& server = *m_server;
    server.set_payload_max_length(m_options.maxBodyBytes);
    server.set_read_timeout(5, 0);
    server.set_write_timeout(10, 0);
    server.set_keep_alive_max_count(100);
    server.set_keep_alive_timeout(5);
    // A reply goes out as headers and body; without this, Nagle holds the body back until the
    // client's delayed acknowledgement, some 40 ms on every kept-alive request.
    server.set_tcp_nodelay(true);
    // Each kept-alive connection holds a worker while its client is active, so the pool is sized
    // for many clients at once rather than for the cores; the hashing of passwords has its own cap.
    server.new_task_queue = [] { return new httplib::ThreadPool(connectionWorkers); };

    // A service on loopback answers only to loopback host names, which keeps web pages
    // that rebind their own name to 127.0.0.1 from reaching it.
    const bool loopbackOnly = isLoopbackHost(m_options.host);
    server.set_pre_routing_handler([loopbackOnly](const httplib::Request& request, httplib::Response& response) {
        t_requestStart = SteadyClock::now();
        if (loopbackOnly && request.has_header("Host") && !isLoopbackHost(hostNameOf(request.get_header_value("Host")))) {
            writeError(response, 400, "Unknown host name.");
            return httplib::Server::HandlerResponse::Handled;
        }
        return httplib::Server::HandlerResponse::Unhandled;
    });

    const auto handler
        = [this](const httplib::Request& request, httplib::Response& response) { m_router.dispatch(request, response); };
    // Every path, including decoded line breaks that "." would not match, goes to the router.
    const std::string everything = R"([\s\S]*)";
    server.Get(everything, handler);
    server.Post(everything, handler);
    server.Put(everything, handler);
    server.Patch(everything, handler);
    server.Delete(everything, handler);
    server.Options(everything, handler);

    // The library's own refusals (oversized body, bad request line) get a JSON detail too.
    server.set_error_handler(
        httplib::Server::HandlerWithResponse([](const httplib::Request&, httplib::Response& response) {
            if (!response.body.empty() || response.content_provider_)
                return httplib::Server::HandlerResponse::Unhandled;
            writeError(response, response.status, defaultDetail(response.status));
            return httplib::Server::HandlerResponse::Handled;
        }));
    server.set_exception_handler([](const httplib::Request&, httplib::Response& response, std::exception_ptr) {
        writeError(response, 500, "The server could not complete the request. Try again later.");
    });
    server.set_logger([this](const httplib::Request& request, const httplib::Response& response) {
        double elapsed = -1;
        if (t_requestStart != SteadyClock::time_point {}) {
            elapsed = std::chrono::duration<double, std::milli>(SteadyClock::now() - t_requestStart).count();
            t_requestStart = {};
        }
        m_log(formatRequestLine(
            request.method, request.target.empty() ? request.path : request.target, response.status, elapsed));
    });

    if (m_options.port == 0) {
        m_port = server.bind_to_any_port(m_options.host);
        if (m_port <= 0) {
            *error = QStringLiteral("could not listen on %1").arg(QString::fromStdString(m_options.host));
            return false;
        }
    } else {
        if (!server.bind_to_port(m_options.host, m_options.port)) {
            *error = QStringLiteral("could not listen on %1 port %2 (is it already in use?)")
                         .arg(QString::fromStdString(m_options.host))
                         .arg(m_options.port);
            return false;
        }
        m_port = m_options.port;
    }
    return true;
}

bool HttpServer::listen()
{
    return m_server && m_server->listen_after_bind();
}

bool HttpServer::isRunning() const
{
    return m_server && m_server->is_running();
}

void HttpServer::stop()
{
    if (m_server)
        m_server->stop();
}

} // namespace kalvoran

#pragma once

#include "request_log.h"

#include <QString>

#include <memory>
#include <string>

namespace httplib {
class Server;
}

namespace kalvoran {

class Router;

struct HttpServerOptions {
    std::string host = "127.0.0.1";
    int port = 8787;        // 0 picks a free port
    QString tlsCertificate; // both set: HTTPS
    QString tlsKey;
    size_t maxBodyBytes = 64 * 1024;
};

// cpp-httplib underneath; every request goes to the one Router. Limits, time-outs, the
// request log and the JSON form of the library's own refusals are set here.
class HttpServer {
public:
    HttpServer(HttpServerOptions options, const Router& router, LogSink log);
    ~HttpServer();

    bool bind(QString* error);
    int port() const { return m_port; }
    bool isTls() const;

    // Blocks until stop() is called from another thread.
    bool listen();
    bool isRunning() const;
    // Only takes effect once listen() is running.
    void stop();

private:
    HttpServerOptions m_options;
    const Router& m_router;
    LogSink m_log;
    std::unique_ptr<httplib::Server> m_server;
    int m_port = 0;
};

bool isLoopbackHost(const std::string& host);

} // namespace kalvoran

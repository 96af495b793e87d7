#pragma once

#include "clock.h"
#include "request_log.h"
#include "service_settings.h"

#include <QString>

#include <memory>
#include <thread>

namespace kalvoran {

class AccountLimits;
class AccountService;
class AccountStore;
class AdminService;
class Database;
class Downloads;
class ExamPlanner;
class HttpServer;
class OutboxDelivery;
class OutboxMailer;
class PasswordHasher;
class QuestionBank;
class Router;
class VerificationCodes;

struct ServiceHooks {
    Clock clock = systemClock();
    LogSink log = standardErrorLog();
};

// The account side without HTTP: data folder, database, key, mailer and the account
// operations. create-admin uses it alone.
class AccountCore {
public:
    static std::unique_ptr<AccountCore> open(const ServiceSettings& settings, const ServiceHooks& hooks, QString* error);
    ~AccountCore();

    AccountService& accounts() { return *m_accounts; }
    AdminService& admin() { return *m_admin; }
    const QString& outboxDir() const;
    OutboxMailer& outbox() { return *m_mailer; }

private:
    AccountCore() = default;

    std::unique_ptr<Database> m_database;
    std::unique_ptr<AccountStore> m_store;
    std::unique_ptr<PasswordHasher> m_hasher;
    std::unique_ptr<VerificationCodes> m_codes;
    std::unique_ptr<OutboxMailer> m_mailer;
    std::unique_ptr<AccountLimits> m_limits;
    std::unique_ptr<AccountService> m_accounts;
    std::unique_ptr<AdminService> m_admin;
};

// The whole service: the account core, exams, downloads and the HTTP server.
class ServiceApp {
public:
    explicit ServiceApp(ServiceSettings settings, ServiceHooks hooks = {});
    ~ServiceApp();

    // Opens the data and binds the port; the port is known afterwards.
    bool open(QString* error);
    int port() const;
    bool isTls() const;
    const ServiceSettings& settings() const { return m_settings; }

    // Serves until stop(); for the program's main thread.
    bool run();
    // open() and serve on a thread of its own; returns once requests are answered.
    bool start(QString* error);
    // Ends serving; safe from any thread, and a no-op when not serving.
    void stop();

private:
    ServiceSettings m_settings;
    ServiceHooks m_hooks;
    std::unique_ptr<AccountCore> m_core;
    std::unique_ptr<OutboxDelivery> m_delivery; // set when a relay is configured
    std::unique_ptr<QuestionBank> m_questions;
    std::unique_ptr<ExamPlanner> m_planner;
    std::unique_ptr<Downloads> m_downloads;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<HttpServer> m_server;
    std::thread m_thread;
};

} // namespace kalvoran

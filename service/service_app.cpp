/*
 * Builds the service from its parts, then starts and stops it. AccountCore::open() makes the
 * account side as a whole or returns null; ServiceApp::open() adds mail delivery, exams,
 * downloads, routes and the HTTP server. After open() the caller serves with run() on its own
 * thread, while start() opens and then serves on a new one. Objects are handed ones made earlier,
 * and the members are declared in that order, so users are destroyed before what they use.
 */
#include "service_app.h"

#include "account_limits.h"
#include "account_routes.h"
#include "account_service.h"
#include "account_store.h"
#include "admin_routes.h"
#include "admin_service.h"
#include "database.h"
#include "download_routes.h"
#include "downloads.h"
#include "exam_routes.h"
#include "exam_selection.h"
#include "http_router.h"
#include "http_server.h"
#include "mailer.h"
#include "outbox_delivery.h"
#include "question_bank.h"
#include "secrets.h"
#include "verification_codes.h"

#include <QDir>
#include <QFile>

#include <chrono>

namespace kalvoran {

namespace {

    // A folder made here is the owner's alone; one that already exists is left as it is (it
    // may be shared, like /tmp).
    bool makePrivateFolder(const QString& path, QString* error)
    {
        if (QDir(path).exists())
            return true;
        if (!QDir().mkpath(path)) {
            *error = QStringLiteral("could not create the folder %1").arg(path);
            return false;
        }
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        return true;
    }

} // namespace

std::unique_ptr<AccountCore> AccountCore::open(const ServiceSettings& settings, const ServiceHooks& hooks, QString* error)
{
    // Comes first because the key file and the password hasher below draw random bytes.
    if (!initialiseCrypto()) {
        *error = QStringLiteral("libsodium could not start");
        return nullptr;
    }
    if (!makePrivateFolder(settings.dataDir, error) || !makePrivateFolder(settings.outboxDir(), error))
        return nullptr;
    QByteArray key;
    if (!loadOrCreateKey(settings.keyFile(), &key, error))
        return nullptr;

    // The constructor is private, so std::make_unique cannot reach it.
    std::unique_ptr<AccountCore> core(new AccountCore);
    // A database named in the settings leaves the SQLite path empty, so only one of the two is
    // given.
    core->m_database
        = Database::open({ settings.database.isEmpty() ? settings.sqliteFile() : QString(), settings.database }, error);
    if (!core->m_database)
        return nullptr;
    core->m_store = std::make_unique<AccountStore>(*core->m_database);
    core->m_hasher = std::make_unique<PasswordHasher>(settings.passwordCost);
    core->m_codes = std::make_unique<VerificationCodes>(*core->m_store, CodeHasher(key), hooks.clock);
    core->m_mailer = std::make_unique<OutboxMailer>(settings.outboxDir(), settings.mailFrom, hooks.clock);
    core->m_limits = std::make_unique<AccountLimits>(settings.limits, hooks.clock);
    core->m_accounts = std::make_unique<AccountService>(
        *core->m_store, *core->m_hasher, *core->m_codes, *core->m_mailer, *core->m_limits, hooks.clock);
    core->m_admin = std::make_unique<AdminService>(*core->m_store, *core->m_accounts);
    return core;
}

// Defined here because deleting the members needs their complete types, which the header only
// declares by name.
AccountCore::~AccountCore() = default;

const QString& AccountCore::outboxDir() const
{
    return m_mailer->folder();
}

ServiceApp::ServiceApp(ServiceSettings settings, ServiceHooks hooks)
    : m_settings(std::move(settings))
    , m_hooks(std::move(hooks))
{
}

ServiceApp::~ServiceApp()
{
    // Destroying a std::thread that is still joinable ends the program, so the threads are joined
    // before the members go.
    stop();
}

bool ServiceApp::open(QString* error)
{
    m_core = AccountCore::open(m_settings, m_hooks, error);
    if (!m_core)
        return false;
    // Without a relay m_delivery stays null, and no worker takes messages from the outbox.
    if (m_settings.relay.enabled()) {
        m_delivery
            = std::make_unique<OutboxDelivery>(m_settings.outboxDir(), m_settings.relay, m_settings.retry, m_hooks.log);
        OutboxDelivery* delivery = m_delivery.get();
        // Set before the worker starts. The hook holds a bare pointer, so nothing may write mail
        // once m_delivery is destroyed; m_server is declared later and therefore goes first.
        m_core->outbox().setWrittenHook([delivery] { delivery->wake(); });
        m_delivery->start();
    }
    m_questions = std::make_unique<QuestionBank>(m_settings.assetsDir, m_hooks.log);
    m_planner = std::make_unique<ExamPlanner>(*m_questions);
    m_downloads = std::make_unique<Downloads>(m_settings.downloadsDir, m_settings.versionFile);

    m_router = std::make_unique<Router>();
    m_router->setErrorReporter(m_hooks.log);
    addAccountRoutes(*m_router, m_core->accounts());
    addAdminRoutes(*m_router, m_core->admin());
    addExamRoutes(*m_router, *m_planner);
    addDownloadRoutes(*m_router, *m_downloads);

    HttpServerOptions options;
    options.host = m_settings.host.toStdString();
    options.port = m_settings.port;
    options.tlsCertificate = m_settings.tlsCertificate;
    options.tlsKey = m_settings.tlsKey;
    m_server = std::make_unique<HttpServer>(options, *m_router, m_hooks.log);
    // A failed bind leaves the delivery worker running until stop() or the destructor.
    return m_server->bind(error);
}

int ServiceApp::port() const
{
    // Gives 0 until open() has made the server.
    return m_server ? m_server->port() : 0;
}

bool ServiceApp::isTls() const
{
    return m_server && m_server->isTls();
}

bool ServiceApp::run()
{
    // Blocks while serving, and returns false at once when open() has not made a server.
    return m_server && m_server->listen();
}

bool ServiceApp::start(QString* error)
{
    if (!open(error))
        return false;
    m_thread = std::thread([this] { m_server->listen(); });
    // stop() only works once the server loop runs, so wait for it.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!m_server->isRunning()) {
        if (std::chrono::steady_clock::now() > deadline) {
            *error = QStringLiteral("the server did not start");
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

void ServiceApp::stop()
{
    // The server ends first and delivery last, so mail from the final requests still has a worker
    // to wake. What is not sent stays in the folder for the next start.
    if (m_server)
        m_server->stop();
    if (m_thread.joinable())
        m_thread.join();
    if (m_delivery)
        m_delivery->stop();
}

} // namespace kalvoran

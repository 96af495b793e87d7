// Runs concurrent clients through the service's account and exam routes for a while and prints
// the throughput, the latencies, the errors and the service's peak memory.
//
//   load_test [--clients N] [--seconds S] [--service PROGRAM] [--database URL] [--name TEXT]
#include "service_harness.h"
#include "service_process.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <mutex>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;
// makeAccount registers with this value and runClient signs in with it, so both must go on using
// the same constant.
const std::string password = "Load-test-pass-9";
// Counts loop turns of one client: turns 0, 100, 200 and so on are sign-ins, the 99 between them
// go to the other routes.
constexpr long signInEvery = 100;

// Latencies of sign-ins, which hash a password and share a small cap on concurrent hashing,
// apart from those of the other routes.
struct Latencies {
    // Milliseconds in the order the requests ended. main sorts both lists before it asks
    // percentile for a value.
    std::vector<double> signIn;
    std::vector<double> other;
};

// What every client saw, merged.
struct Tally {
    // Held while add merges. main reads the other members without it, which is sound because it
    // has joined the client threads by then.
    std::mutex mutex;
    Latencies latenciesMs;
    long errors = 0;
    QStringList firstErrors;

    // Called once by each client, after its last request, so waiting for the lock does not enter
    // the measured latencies.
    void add(const Latencies& latencies, long failed, const QStringList& errorTexts)
    {
        const std::lock_guard lock(mutex);
        // Pointers to members let one loop body append to both lists, so a sign-in time cannot end
        // up among the other routes.
        for (auto part : { &Latencies::signIn, &Latencies::other })
            (latenciesMs.*part).insert((latenciesMs.*part).end(), (latencies.*part).begin(), (latencies.*part).end());
        errors += failed;
        for (const QString& text : errorTexts) {
            // Keeps at most ten texts so that a failing run stays readable; the error count above
            // still includes the rest.
            if (firstErrors.size() < 10)
                firstErrors.append(text);
        }
    }
};

// The p-th quantile of `sorted` (ascending).
double percentile(const std::vector<double>& sorted, double p)
{
    // Must come before the index is worked out: size() is unsigned, so size() - 1 on an empty list
    // would wrap to a huge number.
    if (sorted.empty())
        return 0.0;
    // Rounds to the nearest index. With 10 values and p = 0.50 this is 0.5 * 9 + 0.5 = 5, the
    // sixth smallest value.
    const auto at = std::size_t(p * double(sorted.size() - 1) + 0.5);
    return sorted[std::min(at, sorted.size() - 1)];
}

// The peak resident memory of a process so far, in MiB (VmHWM).
double peakMemoryMiB(qint64 pid)
{
    // /proc is there on Linux; where the file cannot be opened the peak is given as 0.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return 0.0;
    // Files under /proc report a size of 0, so the text is read whole and then split instead of
    // being read up to a known end.
    for (const QByteArray& line : status.readAll().split('\n')) {
        // A line such as "VmHWM:   204800 kB" loses its six-character label, is trimmed, and gives
        // 204800 as its first word; divided by 1024 that is 200 MiB.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    }
    return 0.0;
}

// Taking ordered_json by reference lets callers pass a braced list of pairs, which becomes an
// object with its keys in the order written.
std::string jsonBody(const nlohmann::ordered_json& body)
{
    return body.dump();
}

// Makes a verified account through the public routes.
QString makeAccount(quint16 port, const QString& outbox, const QString& email)
{
    // Returns an empty string on success, otherwise the text of the first step that failed, which
    // main prints before it gives up.
    const HttpReply registered = sendRaw(port,
        buildRequest("POST", "/api/auth/register",
            QByteArray::fromStdString(jsonBody(
                { { "email", email.toStdString() }, { "password", password }, { "display_name", "Load Test" } })),
            { { "Content-Type", "application/json" } }));
    // Only a new account answers 201. A database given with --database must therefore not hold
    // these addresses from an earlier run.
    if (registered.status != 201)
        return QStringLiteral("registering %1 answered %2 %3").arg(email).arg(registered.status).arg(registered.detail());
    const auto code = latestCodeIn(outbox, email);
    if (!code)
        return QStringLiteral("no code for %1").arg(email);
    const HttpReply verified = sendRaw(port,
        buildRequest("POST", "/api/auth/verify",
            QByteArray::fromStdString(jsonBody({ { "email", email.toStdString() }, { "code", *code } })),
            { { "Content-Type", "application/json" } }));
    if (verified.status != 200)
        return QStringLiteral("verifying %1 answered %2").arg(email).arg(verified.status);
    return {};
}

// The order matters twice: routeNames is indexed by these values, and runClient picks the four
// after Login by number.
enum class Route { Login, Me, Daily, Weekly, Version };
const char* const routeNames[] = { "POST /api/auth/login", "GET /api/auth/me", "GET /api/exams/daily",
    "GET /api/exams/weekly", "GET /downloads/version.json" };

// Version leaves the switch by break and shares the last return, so the function returns a result
// whatever value it is given.
httplib::Result send(httplib::Client& client, Route route, const std::string& login, const std::string& token)
{
    switch (route) {
    case Route::Login:
        return client.Post("/api/auth/login", login, "application/json");
    case Route::Me:
        return client.Get("/api/auth/me", { { "Authorization", "Bearer " + token } });
    case Route::Daily:
        return client.Get("/api/exams/daily?date=2026-12-18");
    case Route::Weekly:
        return client.Get("/api/exams/weekly?week=2026-W51");
    case Route::Version:
        break;
    }
    return client.Get("/downloads/version.json");
}

// One student: signs in (all clients at once, a sign-in burst), then asks for who they are, the
// daily and weekly exams and the version file in turn, signing in again now and then.
void runClient(quint16 port, std::string email, Clock::time_point until, Tally& tally)
{
    // Each thread has a client of its own, kept for the whole run, so its requests go out one at a
    // time over a reused connection.
    httplib::Client client("127.0.0.1", port);
    client.set_keep_alive(true);
    // Sign-ins that arrive together wait for one another at the hashing cap; a minute lets the
    // slow ones be measured instead of counted as failures.
    client.set_read_timeout(60, 0);
    Latencies latencies;
    long errors = 0;
    QStringList errorTexts;
    std::string token;
    const std::string login = jsonBody({ { "email", email }, { "password", password } });
    // The first turn runs even when the deadline has passed, so each client gives at least one
    // sign-in. A request begun before the deadline is allowed to finish.
    for (long i = 0; i == 0 || Clock::now() < until; ++i) {
        const auto started = Clock::now();
        // Turn 0 signs in, turns 1, 2 and 3 give 1 + i % 4 = 2, 3 and 4 (Daily, Weekly, Version),
        // turn 4 gives Me. Turn 100 signs in where Me would have come.
        const Route route = i % signInEvery == 0 ? Route::Login : Route(1 + i % 4);
        httplib::Result result = send(client, route, login, token);
        // A failed sign-in leaves the former token in place, so the Me requests go on with the
        // last one obtained.
        if (route == Route::Login && result && result->status == 200)
            token = nlohmann::json::parse(result->body, nullptr, false).value("token", std::string());
        (route == Route::Login ? latencies.signIn : latencies.other)
            .push_back(std::chrono::duration<double, std::milli>(Clock::now() - started).count());
        // A request without an HTTP reply counts as an error with the library's own text, one with
        // another status with its number. Its latency has been recorded above in either case.
        if (!result || result->status != 200) {
            ++errors;
            errorTexts.append(QStringLiteral("%1: %2").arg(QLatin1String(routeNames[int(route)]),
                result ? QString::number(result->status) : QString::fromStdString(httplib::to_string(result.error()))));
        }
    }
    tally.add(latencies, errors, errorTexts);
}

} // namespace

// Returns 1 when the setup fails or when a single request failed, so a script can judge the run by
// its exit code.
int main(int argc, char** argv)
{
    QCoreApplication application(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Load on the service's account and exam routes."));
    parser.addHelpOption();
    const QCommandLineOption clients(
        QStringLiteral("clients"), QStringLiteral("concurrent clients"), QStringLiteral("N"), QStringLiteral("50"));
    const QCommandLineOption seconds(
        QStringLiteral("seconds"), QStringLiteral("length of the run"), QStringLiteral("S"), QStringLiteral("30"));
    const QCommandLineOption service(QStringLiteral("service"), QStringLiteral("the service program"),
        QStringLiteral("PROGRAM"), QStringLiteral(KALVORAN_SERVICE_PATH));
    const QCommandLineOption database(
        QStringLiteral("database"), QStringLiteral("a PostgreSQL URL; default: SQLite"), QStringLiteral("URL"));
    const QCommandLineOption name(QStringLiteral("name"), QStringLiteral("the run's name in the output"),
        QStringLiteral("TEXT"), QStringLiteral("sqlite"));
    parser.addOptions({ clients, seconds, service, database, name });
    parser.process(application);
    // Text that is not a number turns into 0 and is raised to 1; 2000 clients are cut to 500.
    const int clientCount = std::clamp(parser.value(clients).toInt(), 1, 500);
    const int runSeconds = std::clamp(parser.value(seconds).toInt(), 1, 600);

    // Declared before the process object and so destroyed after it: the folder outlives the object
    // that runs the service in it.
    QTemporaryDir dir;
    const QString versionFile = dir.filePath(QStringLiteral("version.json"));
    QFile version(versionFile);
    if (!version.open(QIODevice::WriteOnly) || version.write(R"({"build_number": 19, "version": "1.0.18"})") < 0)
        return 1;
    // Closing flushes the text, so the service finds the whole file when it starts.
    version.close();
    QStringList arguments { QStringLiteral("--data-dir"), dir.filePath(QStringLiteral("data")),
        QStringLiteral("--assets-dir"), QStringLiteral(VELTRASA_SOURCE_DIR "/assets/data"),
        QStringLiteral("--version-file"), versionFile };
    arguments += ServiceProcess::oneAddressForEveryone();
    if (parser.isSet(database))
        arguments << QStringLiteral("--database") << parser.value(database);
    ServiceProcess process(parser.value(service), arguments);
    if (const QString problem = process.start(); !problem.isEmpty()) {
        std::fprintf(stderr, "load_test: %s\n", qPrintable(problem));
        return 1;
    }
    const QString outbox = dir.filePath(QStringLiteral("data/outbox"));
    std::vector<std::string> emails;
    // Accounts are made one after another before the clock starts, so registering and verifying do
    // not count in the figures.
    for (int i = 0; i < clientCount; ++i) {
        const QString email = QStringLiteral("load%1@load.example").arg(i);
        if (const QString problem = makeAccount(process.port(), outbox, email); !problem.isEmpty()) {
            std::fprintf(stderr, "load_test: %s\n", qPrintable(problem));
            return 1;
        }
        emails.push_back(email.toStdString());
    }

    Tally tally;
    const auto started = Clock::now();
    const auto until = started + std::chrono::seconds(runSeconds);
    std::vector<std::thread> threads;
    // std::thread copies its arguments; std::ref passes the one tally by reference, which its
    // mutex also demands since it cannot be copied.
    for (const std::string& email : emails)
        threads.emplace_back(runClient, process.port(), email, until, std::ref(tally));
    for (std::thread& thread : threads)
        thread.join();
    // Taken after the joins, so requests that ran past the deadline lengthen the time they are
    // divided by: a last reply at 30.4 s divides by 30.4, not 30.
    const double elapsed = std::chrono::duration<double>(Clock::now() - started).count();
    // Has to be read while the service still runs, since its /proc entry goes away with it.
    const double peak = peakMemoryMiB(process.pid());

    std::sort(tally.latenciesMs.signIn.begin(), tally.latenciesMs.signIn.end());
    std::sort(tally.latenciesMs.other.begin(), tally.latenciesMs.other.end());
    // Failed requests are included, because their latencies were recorded too.
    const std::size_t requests = tally.latenciesMs.signIn.size() + tally.latenciesMs.other.size();
    std::printf("%s: %d clients for %.1f s: %zu requests, %.1f requests/s, errors %ld, service peak memory %.0f MiB\n"
                "  sign-in: %zu, p50 %.1f ms, p99 %.1f ms; other routes: %zu, p50 %.1f ms, p99 %.1f ms\n",
        qPrintable(parser.value(name)), clientCount, elapsed, requests, double(requests) / elapsed, tally.errors, peak,
        tally.latenciesMs.signIn.size(), percentile(tally.latenciesMs.signIn, 0.50),
        percentile(tally.latenciesMs.signIn, 0.99), tally.latenciesMs.other.size(),
        percentile(tally.latenciesMs.other, 0.50), percentile(tally.latenciesMs.other, 0.99));
    for (const QString& error : tally.firstErrors)
        std::printf("  error %s\n", qPrintable(error));
    return tally.errors == 0 ? 0 : 1;
}

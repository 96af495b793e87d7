/*
 * Kills a running service at random moments and checks what is left of its accounts. A pass of the
 * loop starts the service over the same data folder, checks the accounts made in the pass before,
 * then makes new ones on the calling thread while a second thread waits to send SIGKILL. The
 * attempts, with what the client saw confirmed, are handed from one pass to the next, so damage
 * done by a kill shows up only after the following start. Verification codes are read from the
 * outbox inside the data folder, not from the replies.
 */
#include "service_trials.h"

#include "service_harness.h"
#include "service_process.h"

#include <QTemporaryDir>

#include <chrono>
#include <csignal>
#include <thread>

namespace {

const std::string password = "Crash-trial-9";

// One account the client started on, and how far the service confirmed it.
struct Attempt {
    QString email;
    // False means unconfirmed, not absent: the service may have stored the step and been killed
    // before its answer got out.
    bool registered = false; // 201 came back
    bool verified = false;   // 200 came back for the code
};

// The callers take a reply with status 0 as no answer at all, which is how a run normally ends
// once the kill has landed.
HttpReply post(quint16 port, const char* path, const nlohmann::ordered_json& body)
{
    return sendRaw(port,
        buildRequest("POST", path, QByteArray::fromStdString(body.dump()), { { "Content-Type", "application/json" } }));
}

struct Run {
    std::vector<Attempt> attempts;
    QString unexpected; // an answer other than success while the service was still up
};

// Registers and verifies accounts until the service stops answering.
Run makeAccountsUntilKilled(quint16 port, const QString& outbox, int trial)
{
    Run run;
    for (int i = 1;; ++i) {
        // The entry is added before the request goes out, so an account whose registration was cut
        // off is checked after the next start too.
        Attempt& attempt = run.attempts.emplace_back();
        // The trial number and the counter keep names distinct over the whole series, since the
        // database is carried along: the third account of trial 2 is trial2-3.
        attempt.email = QStringLiteral("trial%1-%2@crash.example").arg(trial).arg(i);
        const HttpReply registered = post(port, "/api/auth/register",
            { { "email", attempt.email.toStdString() }, { "password", password }, { "display_name", "Crash Trial" } });
        if (registered.status != 201) {
            if (registered.status != 0)
                run.unexpected
                    = QStringLiteral("registering answered %1 %2").arg(registered.status).arg(registered.detail());
            return run;
        }
        attempt.registered = true;
        const auto code = latestCodeIn(outbox, attempt.email);
        if (!code) {
            run.unexpected = QStringLiteral("no code in the outbox for %1").arg(attempt.email);
            return run;
        }
        const HttpReply verified
            = post(port, "/api/auth/verify", { { "email", attempt.email.toStdString() }, { "code", *code } });
        if (verified.status != 200) {
            if (verified.status != 0)
                run.unexpected = QStringLiteral("verifying answered %1 %2").arg(verified.status).arg(verified.detail());
            return run;
        }
        attempt.verified = true;
    }
}

// Whether `attempt` is wholly there or wholly absent, as far as the service answers; what is
// wrong, or nothing.
QString checkAccount(quint16 port, const QString& outbox, const Attempt& attempt)
{
    const std::string email = attempt.email.toStdString();
    const HttpReply login = post(port, "/api/auth/login", { { "email", email }, { "password", password } });
    switch (login.status) {
    // Right for an unconfirmed attempt as well, because a step may be complete on disk without its
    // reply having arrived.
    case 200:
        return {};
    // An account may be missing only if its registration was never confirmed.
    case 401:
        return attempt.registered ? QStringLiteral("%1 was registered but is gone").arg(attempt.email) : QString();
    case 403: {
        if (attempt.verified)
            return QStringLiteral("%1 was verified but is no longer").arg(attempt.email);
        // Not verified yet: the account must still take a code and be verified with it.
        const HttpReply resent = post(port, "/api/auth/resend-code", { { "email", email } });
        const auto code = latestCodeIn(outbox, attempt.email);
        if (resent.status != 200 || !code)
            return QStringLiteral("%1 is unverified and takes no new code (%2)").arg(attempt.email).arg(resent.status);
        const HttpReply verified = post(port, "/api/auth/verify", { { "email", email }, { "code", *code } });
        if (verified.status != 200)
            return QStringLiteral("%1 cannot be verified: %2 %3")
                .arg(attempt.email)
                .arg(verified.status)
                .arg(verified.detail());
        return {};
    }
    // Status 0 lands here too: nothing kills the service during the checks, so silence counts as a
    // failure.
    default:
        return QStringLiteral("signing in as %1 answered %2 %3").arg(attempt.email).arg(login.status).arg(login.detail());
    }
}

} // namespace

TrialTally runServiceTrials(const QString& servicePath, int trials, std::mt19937& random)
{
    TrialTally tally { QStringLiteral("service") };
    // Declared outside the loop so that the database outlives the killed services; the folder is
    // removed on return.
    QTemporaryDir dir;
    const QString dataDir = dir.filePath(QStringLiteral("data"));
    const QString outbox = dataDir + QStringLiteral("/outbox");
    // Both ends are included, so a kill may come at once, before anything is registered.
    std::uniform_int_distribution<int> killAfterMs(0, 1500);
    std::vector<Attempt> previous;
    // One start more than trials: the last start only checks.
    for (int trial = 1; trial <= trials + 1; ++trial) {
        ServiceProcess service(servicePath,
            QStringList { QStringLiteral("--data-dir"), dataDir } + ServiceProcess::oneAddressForEveryone());
        if (const QString problem = service.start(); !problem.isEmpty()) {
            tally.fail(trial, problem);
            break;
        }
        for (const Attempt& attempt : previous) {
            // These accounts were made in the previous pass, so the problem is booked under that
            // trial's number.
            if (const QString problem = checkAccount(service.port(), outbox, attempt); !problem.isEmpty())
                tally.fail(trial - 1, problem);
        }
        if (trial > trials)
            break;
        const qint64 pid = service.pid();
        // The delay is drawn in the capture, on the calling thread, so the random generator is not
        // shared between threads.
        std::thread killer([pid, delay = killAfterMs(random)] {
            std::this_thread::sleep_for(std::chrono::milliseconds(delay));
            ::kill(pid_t(pid), SIGKILL);
        });
        Run run = makeAccountsUntilKilled(service.port(), outbox, trial);
        // An unexpected answer can end the run before the delay is over; joining waits until the
        // signal has been sent.
        killer.join();
        service.kill();
        ++tally.trials;
        if (!run.unexpected.isEmpty())
            tally.fail(trial, run.unexpected);
        // Confirmed steps: registrations and verifications the service answered before its kill.
        for (const Attempt& attempt : run.attempts)
            tally.confirmed += int(attempt.registered) + int(attempt.verified);
        // There is a first entry even if the kill came at once, because an attempt is added before
        // the run can return.
        if (run.attempts.front().registered)
            ++tally.killedMidWork;
        previous = std::move(run.attempts);
    }
    return tally;
}

/*
 * Works through a folder's *.eml files on one worker thread, which alternates between a pass,
 * deliverDue(), and a sleep until the next retry or wake-up. A refused message waits on its own
 * schedule while the others go on, but a failing relay holds up the whole outbox. The retry state
 * is touched by the worker alone and so needs no lock; m_mutex serves only the wake-up.
 */
#include "outbox_delivery.h"

#include "mailer.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace kalvoran {

// Doubles the first delay for each failure after the first, up to the longest: with 1000 and 5000
// ms the waits are 1000, 2000, 4000, then 5000. The loop ends once the limit is reached, so a long
// run of failures does not keep doubling.
qint64 retryDelayMs(int failures, const RetrySchedule& schedule)
{
    qint64 delay = schedule.firstDelayMs;
    for (int i = 1; i < failures && delay < schedule.longestDelayMs; ++i)
        delay *= 2;
    return std::min(delay, schedule.longestDelayMs);
}

OutboxDelivery::OutboxDelivery(QString folder, SmtpRelaySettings relay, RetrySchedule schedule, LogSink log)
    : m_folder(std::move(folder))
    , m_relay(std::move(relay))
    , m_schedule(schedule)
    , m_log(std::move(log))
{
}

OutboxDelivery::~OutboxDelivery()
{
    stop();
}

void OutboxDelivery::start()
{
    log(QStringLiteral("mail: delivering the outbox through %1").arg(m_relay.description()));
    m_thread = std::thread([this] { run(); });
}

void OutboxDelivery::wake()
{
    {
        const std::lock_guard lock(m_mutex);
        m_woken = true;
    }
    m_wakeUp.notify_one();
}

void OutboxDelivery::stop()
{
    {
        const std::lock_guard lock(m_mutex);
        // Set under the mutex so that the worker cannot miss it between testing the flags and
        // going to sleep.
        m_stopping = true;
    }
    m_wakeUp.notify_one();
    // The stop signal's thread and the owner's destructor may both get here.
    const std::lock_guard joining(m_joinMutex);
    if (m_thread.joinable())
        m_thread.join();
}

void OutboxDelivery::run()
{
    while (!m_stopping) {
        const std::optional<Time> next = deliverDue();
        std::unique_lock lock(m_mutex);
        // A wake() during the pass has already set its flag, so the wait ends at once and the
        // folder is listed again.
        const auto woken = [this] { return m_woken || m_stopping; };
        if (next)
            m_wakeUp.wait_until(lock, *next, woken);
        else
            m_wakeUp.wait(lock, woken);
        m_woken = false;
    }
}

std::optional<OutboxDelivery::Time> OutboxDelivery::deliverDue()
{
    const Time now = std::chrono::steady_clock::now();
    // A wake-up does not cut the relay's wait short; new messages wait with the rest.
    if (m_relayRetry.failures > 0 && m_relayRetry.due > now)
        return m_relayRetry.due;

    // Names sort in the order the messages were written.
    const QDir outbox(m_folder);
    const QStringList names = outbox.entryList({ QStringLiteral("*.eml") }, QDir::Files, QDir::Name);
    // A name gone from the folder loses its history, so a later file of that name starts afresh.
    std::erase_if(m_rejected, [&names](const auto& entry) { return !names.contains(entry.first); });
    std::erase_if(m_sentButKept, [&names](const QString& name) { return !names.contains(name); });

    std::optional<Time> next;
    const auto waitFor = [&next](Time due) { next = next ? std::min(*next, due) : due; };
    for (const QString& name : names) {
        if (m_stopping)
            return std::nullopt;
        if (m_sentButKept.count(name))
            continue;
        const auto rejected = m_rejected.find(name);
        if (rejected != m_rejected.end() && rejected->second.due > now) {
            waitFor(rejected->second.due);
            continue;
        }

        QFile file(outbox.filePath(name));
        const QByteArray message = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        const QString recipient = recipientOf(message);
        // Stands when no recipient is found, so such a file is retried on its own schedule like a
        // refused one.
        RelayOutcome outcome { RelayOutcome::Rejected, QStringLiteral("no message with a recipient in the file") };
        if (!recipient.isEmpty())
            outcome = m_relay.deliver(message, recipient, m_stopping);

        if (outcome.kind == RelayOutcome::Sent) {
            m_relayRetry = {};
            m_rejected.erase(name);
            file.close();
            if (QFile::remove(outbox.filePath(name))) {
                log(QStringLiteral("mail: delivered %1").arg(name));
            } else {
                m_sentButKept.insert(name);
                log(QStringLiteral("mail: delivered %1 but could not remove it from the outbox").arg(name));
            }
            continue;
        }
        // Checked after the Sent case: a message taken during shutdown is still removed, while an
        // interrupted one is not counted as a failure.
        if (m_stopping)
            return std::nullopt;
        // The other messages need the same relay, so the pass ends here, and the file itself is
        // charged no failure.
        if (outcome.kind == RelayOutcome::RelayFailed) {
            relayFailed(name, outcome.error);
            return m_relayRetry.due;
        }
        Retry& retry = m_rejected[name];
        ++retry.failures;
        const qint64 delay = retryDelayMs(retry.failures, m_schedule);
        // Counted from the end of the attempt, since `now` dates from the start of the pass.
        retry.due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
        log(QStringLiteral("mail: could not send %1 (%2); it stays in the outbox, next try in %3 ms")
                .arg(name, outcome.error)
                .arg(delay));
        waitFor(retry.due);
    }
    return next;
}

void OutboxDelivery::relayFailed(const QString& name, const QString& error)
{
    ++m_relayRetry.failures;
    const qint64 delay = retryDelayMs(m_relayRetry.failures, m_schedule);
    m_relayRetry.due = std::chrono::steady_clock::now() + std::chrono::milliseconds(delay);
    log(QStringLiteral("mail: could not deliver %1 through %2 (%3); the outbox keeps it, next try in %4 ms")
            .arg(name, m_relay.description(), error)
            .arg(delay));
}

void OutboxDelivery::log(const QString& line) const
{
    m_log(QDateTime::currentDateTimeUtc().toString(Qt::ISODate).toStdString() + ' ' + printableForLog(line.toStdString()));
}

} // namespace kalvoran

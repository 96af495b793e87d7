#pragma once

#include "mail_relay_settings.h"
#include "request_log.h"
#include "smtp_relay.h"

#include <QString>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <thread>

namespace kalvoran {

// The wait after `failures` failed attempts in a row (failures >= 1).
qint64 retryDelayMs(int failures, const RetrySchedule& schedule);

// Sends the outbox's messages through the relay on a thread of its own, oldest first, and
// removes each file once the relay has taken it. A failure leaves the file where it is and is
// tried again later; a file left from an earlier run is sent like a new one.
class OutboxDelivery {
public:
    OutboxDelivery(QString folder, SmtpRelaySettings relay, RetrySchedule schedule, LogSink log);
    ~OutboxDelivery();

    void start();
    // A new message is in the outbox.
    void wake();
    // Ends the worker, interrupting a delivery under way; safe to call twice.
    void stop();

private:
    using Time = std::chrono::steady_clock::time_point;
    struct Retry {
        int failures = 0;
        Time due;
    };

    void run();
    // One pass over the outbox; returns when the next pass is due, if anything is waiting.
    std::optional<Time> deliverDue();
    void relayFailed(const QString& name, const QString& error);
    void log(const QString& line) const;

    QString m_folder;
    SmtpRelay m_relay;
    RetrySchedule m_schedule;
    LogSink m_log;

    // The worker's own state.
    std::map<QString, Retry> m_rejected; // messages the relay refused, by file name
    std::set<QString> m_sentButKept;     // could not be removed: never sent twice
    Retry m_relayRetry;                  // the relay itself failing

    std::mutex m_mutex;
    std::condition_variable m_wakeUp;
    bool m_woken = false;
    std::atomic<bool> m_stopping { false };
    std::mutex m_joinMutex;
    std::thread m_thread;
};

} // namespace kalvoran

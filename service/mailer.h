#pragma once

#include "clock.h"

#include <QString>

#include <atomic>
#include <functional>

namespace kalvoran {

struct MailMessage {
    QString to;      // one address, already validated
    QString subject; // plain ASCII
    QString body;    // UTF-8 text, lines separated by \n
};

class Mailer {
public:
    virtual ~Mailer() = default;
    // True when the message was handed on; false when it could not be.
    virtual bool send(const MailMessage& message) = 0;
};

// Writes every message as an RFC 5322 file into one folder, readable only by the service's
// user. Each file appears whole: it is written under a temporary name and then renamed.
class OutboxMailer : public Mailer {
public:
    OutboxMailer(QString folder, QString from, Clock clock);
    bool send(const MailMessage& message) override;

    const QString& folder() const { return m_folder; }
    // Called after each message is in the folder; set before the first send.
    void setWrittenHook(std::function<void()> hook) { m_written = std::move(hook); }

private:
    QString m_folder;
    QString m_from;
    Clock m_clock;
    std::atomic<quint64> m_sequence { 0 };
    std::function<void()> m_written;
};

// The message as it is written to the file, with CRLF line ends.
QByteArray formatMessage(const MailMessage& message, const QString& from, qint64 nowMs, const QString& messageId);

// The address of the To header of a message so formatted; empty when there is none.
QString recipientOf(const QByteArray& message);

} // namespace kalvoran

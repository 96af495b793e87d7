#pragma once

#include <QMutex>
#include <QStringList>
#include <QtGlobal>

// While it lives, every log message still reaches the handler that was in place, and those that
// classifyMessage() calls failures are kept, from any thread, until taken. One at a time.
class MessageWatch {
public:
    MessageWatch();
    ~MessageWatch();
    MessageWatch(const MessageWatch&) = delete;
    MessageWatch& operator=(const MessageWatch&) = delete;

    // The failures since the last call, oldest first, each on one line.
    QStringList takeFailures();

private:
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& message);

    QtMessageHandler m_previous = nullptr; // Qt's own when none was installed
    QMutex m_mutex;
    QStringList m_failures;
};

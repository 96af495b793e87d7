/*
 * Sits in Qt's message handling while an instance lives, sorting out failures before passing each
 * message on. Qt's handler is a plain function without a user pointer, so handle() finds its
 * instance through activeWatch.
 */
#include "core/selftest/message_watch.h"

#include "core/selftest/message_verdict.h"

#include <QMutexLocker>
#include <atomic>
#include <stdexcept>
#include <utility>

namespace {

std::atomic<MessageWatch*> activeWatch { nullptr };

} // namespace

MessageWatch::MessageWatch()
{
    MessageWatch* none = nullptr;
    // The exchange succeeds only from null, so a second watch throws before it has touched the
    // installed handler.
    if (!activeWatch.compare_exchange_strong(none, this))
        throw std::logic_error("Another MessageWatch is already installed");
    m_previous = qInstallMessageHandler(&MessageWatch::handle);
}

MessageWatch::~MessageWatch()
{
    qInstallMessageHandler(m_previous);
    activeWatch = nullptr;
}

QStringList MessageWatch::takeFailures()
{
    QMutexLocker lock(&m_mutex);
    return std::exchange(m_failures, {});
}

void MessageWatch::handle(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    MessageWatch* watch = activeWatch;
    if (watch && classifyMessage(type, message) == MessageVerdict::Failure) {
        QMutexLocker lock(&watch->m_mutex);
        watch->m_failures.append(message.simplified());
    }
    if (watch)
        watch->m_previous(type, context, message);
}

#include "core/selftest/message_verdict.h"

// Every warning, critical or fatal message fails the page it appears on, whatever its category:
// QML and JavaScript warnings (console.warn, TypeError, ReferenceError), binding loops, images
// that "Cannot open", components that cannot be created, and the app's own warnings, since in a
// fresh profile a store or session that warns is broken too. Debug and info lines are expected:
// that is where the app reports what it refused or gave up on, such as a service call to the
// loopback stand-in that answers no ("The stored session was not refreshed").
MessageVerdict classifyMessage(QtMsgType type, const QString& text)
{
    Q_UNUSED(text)
    return type == QtDebugMsg || type == QtInfoMsg ? MessageVerdict::Expected : MessageVerdict::Failure;
}

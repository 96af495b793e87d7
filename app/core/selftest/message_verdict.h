#pragma once

#include <QString>
#include <QtGlobal>

// Whether a log message during the self-test means a page is broken.
enum class MessageVerdict { Expected, Failure };

MessageVerdict classifyMessage(QtMsgType type, const QString& text);

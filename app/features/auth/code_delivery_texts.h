#pragma once

#include "core/utils/awaited_action.h"

#include <QString>

// What the code screens say about the e-mailed code; shared by verification and password reset.
namespace CodeDeliveryTexts {

// The line above the address: the code went out, or delivery is down and support can help.
QString introLine(bool emailSent);
// The transient message after asking for another code.
QString resentMessage(bool emailSent, const QString& email);
// The same for a request's outcome: whether the code went out, or why the request failed.
QString resendNotice(const Outcome<bool>& outcome, const QString& email);

} // namespace CodeDeliveryTexts

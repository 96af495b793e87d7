#pragma once

#include <QString>

// What the code screens say about the e-mailed code; shared by verification and password reset.
namespace CodeDeliveryTexts {

// The line above the address: the code went out, or delivery is down and support can help.
QString introLine(bool emailSent);
// The transient message after asking for another code.
QString resentMessage(bool emailSent, const QString& email);

} // namespace CodeDeliveryTexts

#include "features/auth/code_delivery_texts.h"

#include "app_settings.h"

namespace CodeDeliveryTexts {

QString introLine(bool emailSent)
{
    if (emailSent)
        return QStringLiteral("Enter the 6-digit code we sent to");
    return QStringLiteral("We couldn't send an email just now — code delivery is temporarily down. Contact %1 for your code, or")
        .arg(QString::fromUtf8(AppSettings::supportEmail));
}

QString resentMessage(bool emailSent, const QString& email)
{
    if (emailSent)
        return QStringLiteral("A new code has been sent to %1.").arg(email);
    return QStringLiteral("Couldn't send the email right now — contact %1 for help.")
        .arg(QString::fromUtf8(AppSettings::supportEmail));
}

} // namespace CodeDeliveryTexts

/*
 * Composes the translated sentences shown around an e-mailed code. Each text is chosen by whether
 * the mail went out, and the variants for a mail that did not go out name the support address from
 * AppSettings.
 */
#include "features/auth/code_delivery_texts.h"

#include "app_settings.h"

#include <QCoreApplication>

namespace CodeDeliveryTexts {

namespace {

    QString supportEmail()
    {
        return QString::fromUtf8(AppSettings::supportEmail);
    }

} // namespace

QString introLine(bool emailSent)
{
    if (emailSent)
        return QCoreApplication::translate("CodeDeliveryTexts", "Enter the 6-digit code we sent to");
    return QCoreApplication::translate("CodeDeliveryTexts",
        "We couldn't send an email just now — code delivery is temporarily down. Contact %1 for your code, or")
        .arg(supportEmail());
}

QString resentMessage(bool emailSent, const QString& email)
{
    if (emailSent)
        return QCoreApplication::translate("CodeDeliveryTexts", "A new code has been sent to %1.").arg(email);
    return QCoreApplication::translate("CodeDeliveryTexts", "Couldn't send the email right now — contact %1 for help.")
        .arg(supportEmail());
}

QString resendNotice(const Outcome<bool>& outcome, const QString& email)
{
    // `value` is read only after success. A success holding false still gives the support
    // sentence, while a failed request shows its own text unchanged.
    return outcome.succeeded() ? resentMessage(*outcome.value, email) : outcome.failure;
}

} // namespace CodeDeliveryTexts

/*
 * Drives two independent requests of the reset page: reset() sends the code with the new password,
 * and resend() asks for another code. Each has its own running flag, so one does not block the
 * other. A failed reset lands in the error property, whereas a resend reports only through the
 * notice signal. Setters of the three checked inputs pass through inputEdited(), which decides
 * whether the shown error is out of date.
 */
#include "features/auth/reset_password_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "features/auth/code_delivery_texts.h"
#include "features/auth/password_rules.h"

ResetPasswordModel::ResetPasswordModel(QObject* parent)
    : ResetPasswordModel(*AuthProvider::instance(), parent)
{
}

ResetPasswordModel::ResetPasswordModel(AuthProvider& provider, QObject* parent)
    : QObject(parent)
    , m_provider(provider)
{
}

void ResetPasswordModel::setEmail(const QString& email)
{
    // The address is not among the inputs a check complains about, so changing it leaves the error
    // in place.
    if (assignIfChanged(m_email, email))
        emit emailChanged();
}

void ResetPasswordModel::setEmailSent(bool sent)
{
    if (assignIfChanged(m_emailSent, sent))
        emit emailSentChanged();
}

QString ResetPasswordModel::introLine() const
{
    return CodeDeliveryTexts::introLine(m_emailSent);
}

void ResetPasswordModel::setCode(const QString& code)
{
    if (!assignIfChanged(m_code, code))
        return;
    emit codeChanged();
    inputEdited(PasswordRules::ResetProblem::Code);
}

void ResetPasswordModel::setNewPassword(const QString& password)
{
    if (!assignIfChanged(m_newPassword, password))
        return;
    emit newPasswordChanged();
    inputEdited(PasswordRules::ResetProblem::NewPassword);
}

void ResetPasswordModel::setConfirmation(const QString& confirmation)
{
    if (!assignIfChanged(m_confirmation, confirmation))
        return;
    emit confirmationChanged();
    inputEdited(PasswordRules::ResetProblem::Confirmation);
}

void ResetPasswordModel::setError(const QString& error, int inputs)
{
    // Updated even if the text stays the same, so that inputEdited() tests the inputs of the
    // latest error.
    m_errorInputs = inputs;
    if (assignIfChanged(m_error, error))
        emit errorChanged();
}

void ResetPasswordModel::inputEdited(int input)
{
    // After a mismatch m_errorInputs is 6: editing the code gives 6 & 1 = 0 and keeps the message,
    // editing the confirmation gives 6 & 4 = 4 and clears it. A failed request stores 0, which no
    // input matches.
    if (m_errorInputs & input)
        setError({});
}

void ResetPasswordModel::runReset()
{
    runDetached(reset(), "Resetting the password");
}

void ResetPasswordModel::runResend()
{
    runDetached(resend(), "Requesting another reset code");
}

QCoro::Task<void> ResetPasswordModel::reset()
{
    if (m_busy)
        co_return;
    // A refused form returns here before the busy guard exists, so busy does not flicker for a
    // local problem.
    if (const auto problem = PasswordRules::resetForm(m_code, m_newPassword, m_confirmation); !problem.message.isEmpty()) {
        setError(problem.message, problem.inputs);
        co_return;
    }

    setError({});
    BusyGuard busy(this, &ResetPasswordModel::m_busy, &ResetPasswordModel::busyChanged);
    // The password goes as typed: spaces are part of it.
    QCoro::Task<Outcome<void>> resetting = attempt(m_provider.resetPassword(m_code.trimmed(), m_email, m_newPassword));
    const Outcome<void> outcome = co_await std::move(resetting);
    if (!busy.ownerAlive())
        co_return;
    busy.release();
    setError(outcome.failure);
    // Last: the page leaves for the sign-in page on this signal.
    if (outcome.succeeded())
        emit passwordReset(tr("Password reset — log in with your new password."));
}

QCoro::Task<void> ResetPasswordModel::resend()
{
    if (m_resending)
        co_return;
    // Copied because the email property can change during the wait; the notice must name the
    // address the request was made for.
    const QString email = m_email;
    BusyGuard busy(this, &ResetPasswordModel::m_resending, &ResetPasswordModel::resendingChanged);
    QCoro::Task<Outcome<bool>> sending = attempt(m_provider.forgotPassword(email));
    const Outcome<bool> outcome = co_await std::move(sending);
    if (!busy.ownerAlive())
        co_return;
    busy.release();
    // Neither emailSent nor the error is updated, so the intro line keeps describing the first
    // delivery.
    emit notice(CodeDeliveryTexts::resendNotice(outcome, email));
}

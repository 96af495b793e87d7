/*
 * Holds what the verification form shows and runs its two requests as coroutines: one checks the
 * code and completes the sign-in, the other asks for a new code. The run methods start them
 * detached, for callers that cannot await. Each has its own busy flag, so a second verify is
 * dropped while one is pending, yet a verify and a resend may overlap. The model can be destroyed
 * during an await, so after it each coroutine asks its guard whether the owner is alive before it
 * touches a member.
 */
#include "features/auth/verify_code_model.h"

#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "features/auth/auth_validation.h"
#include "features/auth/code_delivery_texts.h"
#include "features/auth/sign_in_completion.h"

VerifyCodeModel::VerifyCodeModel(QObject* parent)
    : VerifyCodeModel(*AuthProvider::instance(), *UserProgressProvider::instance(), parent)
{
}

VerifyCodeModel::VerifyCodeModel(AuthProvider& auth, UserProgressProvider& progress, QObject* parent)
    : QObject(parent)
    , m_auth(auth)
    , m_progress(progress)
{
}

void VerifyCodeModel::setEmail(const QString& email)
{
    if (assignIfChanged(m_email, email))
        emit emailChanged();
}

void VerifyCodeModel::setEmailSent(bool emailSent)
{
    if (assignIfChanged(m_emailSent, emailSent))
        emit emailSentChanged();
}

QString VerifyCodeModel::introLine() const
{
    return CodeDeliveryTexts::introLine(m_emailSent);
}

void VerifyCodeModel::setCode(const QString& code)
{
    if (!assignIfChanged(m_code, code))
        return;
    emit codeChanged();
    if (m_errorAboutTheCode)
        setError({});
}

void VerifyCodeModel::setError(const QString& error, bool aboutTheCode)
{
    // Set before the comparison, so the flag follows the latest call even when the text is
    // unchanged and no signal goes out.
    m_errorAboutTheCode = aboutTheCode;
    if (assignIfChanged(m_error, error))
        emit errorChanged();
}

void VerifyCodeModel::runVerify()
{
    runDetached(verify(), "Verifying the code");
}

QCoro::Task<void> VerifyCodeModel::verify()
{
    if (m_verifying)
        co_return;
    if (const QString problem = AuthValidation::verificationCode(m_code); !problem.isEmpty()) {
        setError(problem, true);
        co_return;
    }

    setError({});
    BusyGuard busy(this, &VerifyCodeModel::m_verifying, &VerifyCodeModel::verifyingChanged);
    // Only the request gets the trimmed code; m_code stays as typed.
    QCoro::Task<void> verifying = m_auth.verify(m_code.trimmed(), m_email);
    QCoro::Task<SignInOutcome> completing = completeSignIn(std::move(verifying), m_auth, m_progress);
    const SignInOutcome outcome = co_await std::move(completing);
    if (!busy.ownerAlive())
        co_return;
    busy.release();
    setError(outcome.failure);
    // Last: the page leaves on this signal.
    if (outcome.succeeded())
        emit verified();
}

void VerifyCodeModel::runResend()
{
    runDetached(resend(), "Sending a new code");
}

QCoro::Task<void> VerifyCodeModel::resend()
{
    if (m_resending)
        co_return;
    // Copied before the await, so the notice names the address the request was made for even if
    // setEmail() runs meanwhile.
    const QString email = m_email;
    BusyGuard busy(this, &VerifyCodeModel::m_resending, &VerifyCodeModel::resendingChanged);
    QCoro::Task<Outcome<bool>> sending = attempt(m_auth.resendCode(email));
    const Outcome<bool> outcome = co_await std::move(sending);
    if (!busy.ownerAlive())
        co_return;
    busy.release();
    emit message(CodeDeliveryTexts::resendNotice(outcome, email));
}

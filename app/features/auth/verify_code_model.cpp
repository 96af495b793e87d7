#include "features/auth/verify_code_model.h"

#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/detached_task.h"
#include "core/utils/failure_text.h"
#include "features/auth/auth_validation.h"
#include "features/auth/code_delivery_texts.h"
#include "features/auth/sign_in_completion.h"

#include <QPointer>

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
        emit changed();
}

void VerifyCodeModel::setEmailSent(bool emailSent)
{
    if (assignIfChanged(m_emailSent, emailSent))
        emit changed();
}

QString VerifyCodeModel::introLine() const
{
    return CodeDeliveryTexts::introLine(m_emailSent);
}

void VerifyCodeModel::setCode(const QString& code)
{
    if (assignIfChanged(m_code, code))
        emit changed();
}

void VerifyCodeModel::verify()
{
    runDetached(runVerify(), "Verifying the code");
}

QCoro::Task<void> VerifyCodeModel::runVerify()
{
    if (m_verifying)
        co_return;
    const QString codeMessage = AuthValidation::verificationCode(m_code);
    if (!codeMessage.isEmpty()) {
        m_error = codeMessage;
        emit changed();
        co_return;
    }

    QPointer<VerifyCodeModel> self(this);
    AuthProvider& auth = m_auth;
    UserProgressProvider& progress = m_progress;
    m_verifying = true;
    m_error.clear();
    emit changed();
    QCoro::Task<void> verifying = auth.verify(m_code.trimmed(), m_email);
    QCoro::Task<std::optional<QString>> completing = completeSignIn(std::move(verifying), auth, progress);
    const std::optional<QString> failure = co_await std::move(completing);
    if (!self)
        co_return;
    m_verifying = false;
    m_error = failure.value_or(QString());
    emit changed();
    if (!failure)
        emit verified();
}

void VerifyCodeModel::resend()
{
    runDetached(runResend(), "Sending a new code");
}

QCoro::Task<void> VerifyCodeModel::runResend()
{
    if (m_resending)
        co_return;
    QPointer<VerifyCodeModel> self(this);
    const QString email = m_email;
    m_resending = true;
    emit changed();
    QString text;
    try {
        QCoro::Task<bool> sending = m_auth.resendCode(email);
        const bool sent = co_await std::move(sending);
        text = CodeDeliveryTexts::resentMessage(sent, email);
    } catch (const std::exception& error) {
        text = failureText(error);
    }
    if (!self)
        co_return;
    m_resending = false;
    emit changed();
    emit message(text);
}

/*
 * Turns account operations into single HTTP requests and decodes the replies. POST calls run
 * through post or postAuthed into sendPost, which insists on a JSON object in the reply; GET and
 * PATCH calls run through sendChecked, which judges the status and returns the raw reply for the
 * caller to decode. Both routes add the base path, take their headers from headersFor and turn an
 * incomplete exchange into a connection failure. The network manager lives in m_http, so the
 * client must outlive its running tasks.
 */
#include "data/services/auth_api_client.h"

#include "data/models/account_fields.h"

#include <QUrl>
#include <stdexcept>

using JsonFields::Json;

namespace {

const QByteArray basePath = QByteArrayLiteral("/api/auth");

QByteArray toBody(const Json& json)
{
    // The replace handler writes U+FFFD for invalid UTF-8, where the default strict handler would
    // throw. An indent of -1 keeps the text on one line.
    return QByteArray::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace));
}

QByteArray adminUserPath(const QString& email, const char* action)
{
    return "/admin/users/" + AuthApiClient::emailSegment(email) + action;
}

} // namespace

AuthApiClient::AuthApiClient(const QString& serviceOrigin, std::chrono::milliseconds timeout)
    : m_http(serviceOrigin, timeout)
{
}

QByteArray AuthApiClient::emailSegment(const QString& email)
{
    return QUrl::toPercentEncoding(email, QByteArrayLiteral("!*'()"));
}

// A null `token` means a call without sign-in and gives no Authorization header. Content-Type is
// set even when there is no body.
ServiceHttp::Headers AuthApiClient::headersFor(bool withBody, const QString* token)
{
    ServiceHttp::Headers headers;
    const char* contentType = withBody ? "application/json; charset=utf-8" : "application/json";
    headers.append(qMakePair(QByteArray("Content-Type"), QByteArray(contentType)));
    if (token) {
        // A token that could break the header block is never sent.
        for (QChar c : *token) {
            // 0x21 to 0x7E is printable ASCII without the space, so line breaks are refused, and
            // toLatin1 below can't lose a character.
            if (c.unicode() < 0x21 || c.unicode() > 0x7E)
                throw std::invalid_argument("the session token is not a valid header value");
        }
        headers.append(qMakePair(QByteArray("Authorization"), "Bearer " + token->toLatin1()));
    }
    return headers;
}

QCoro::Task<Json> AuthApiClient::sendPost(QByteArray path, ServiceHttp::Headers headers, std::optional<QByteArray> body)
{
    QCoro::Task<ServiceHttp::Reply> sending = m_http.send("POST", basePath + path, std::move(headers), std::move(body));
    const ServiceHttp::Reply reply = co_await std::move(sending);
    // An HTTP error status still counts as completed and is judged by postReply; this branch is
    // for exchanges that brought no usable HTTP reply.
    if (!reply.completed)
        throw AuthApiException(AuthApiException::connectionFailed());
    co_return AuthReplies::postReply(reply);
}

QCoro::Task<Json> AuthApiClient::post(QByteArray path, Json body)
{
    // A plain function that returns sendPost's task. The arguments go by value into that
    // coroutine's frame, so nothing refers to this call's locals after it returns.
    return sendPost(std::move(path), headersFor(true, nullptr), toBody(body));
}

QCoro::Task<Json> AuthApiClient::postAuthed(QByteArray path, QString token)
{
    // Since this isn't a coroutine, a token refused by headersFor throws from the call itself,
    // before a task exists. Callers that are coroutines still carry the exception in their own
    // task.
    return sendPost(std::move(path), headersFor(false, &token), std::nullopt);
}

QCoro::Task<ServiceHttp::Reply> AuthApiClient::sendChecked(
    QByteArray method, QByteArray path, QString token, std::optional<Json> body, QString errorMessage)
{
    ServiceHttp::Headers headers = headersFor(body.has_value(), &token);
    std::optional<QByteArray> bytes;
    if (body)
        bytes = toBody(*body);
    QCoro::Task<ServiceHttp::Reply> sending = m_http.send(method, basePath + path, std::move(headers), std::move(bytes));
    ServiceHttp::Reply reply = co_await std::move(sending);
    if (!reply.completed)
        throw AuthApiException(AuthApiException::connectionFailed());
    // A status below 400 passes as success. From 400 on, a non-empty `errorMessage` wins and the
    // body isn't parsed; otherwise a 404 with {"detail": "No such user"} throws that text together
    // with the 404.
    if (reply.status >= 400) {
        if (!errorMessage.isEmpty())
            throw AuthApiException(errorMessage);
        // This call never returns. A body that can't be parsed arrives there as a discarded value
        // and ends in the general message.
        AuthReplies::failWithDetail(AuthReplies::parseBody(reply), reply.status);
    }
    co_return reply;
}

QCoro::Task<AuthUser> AuthApiClient::login(QString email, QString password)
{
    Json body = { { "email", JsonFields::toJson(email) }, { "password", JsonFields::toJson(password) } };
    // Declared before the try block so that it is still in scope for decoding after the handler.
    Json reply;
    // The handler compares the status, which failWithDetail passes on only together with a text
    // `detail`.
    try {
        QCoro::Task<Json> sending = post(QByteArrayLiteral("/login"), std::move(body));
        reply = co_await std::move(sending);
    } catch (const AuthApiException& refusal) {
        // The service answers a right password for an unconfirmed address with 403 Forbidden.
        if (refusal.status() == unverifiedSignInStatus)
            throw UnverifiedAccount(refusal.detail(), refusal.status());
        // Other refusals, a 401 for example, go on as the same exception object.
        throw;
    }
    co_return AuthUser::fromJson(reply);
}

QCoro::Task<bool> AuthApiClient::registerUser(QString displayName, QString email, QString password)
{
    Json body = { { "email", JsonFields::toJson(email) }, { "password", JsonFields::toJson(password) },
        { "display_name", JsonFields::toJson(displayName) } };
    const Json reply = co_await post(QByteArrayLiteral("/register"), std::move(body));
    // A false here is a normal result and not a failure: the request was accepted, and the field's
    // value goes to the caller.
    co_return AccountFields::requireBool(reply, "email_sent");
}

QCoro::Task<AuthUser> AuthApiClient::verify(QString code, QString email)
{
    Json body = { { "email", JsonFields::toJson(email) }, { "code", JsonFields::toJson(code) } };
    const Json reply = co_await post(QByteArrayLiteral("/verify"), std::move(body));
    co_return AuthUser::fromJson(reply);
}

QCoro::Task<bool> AuthApiClient::resendCode(QString email)
{
    // Both pairs of braces matter: the JSON library reads a list of two-element lists that begin
    // with a string as an object, even when there is just one field.
    Json body = { { "email", JsonFields::toJson(email) } };
    const Json reply = co_await post(QByteArrayLiteral("/resend-code"), std::move(body));
    co_return AccountFields::requireBool(reply, "email_sent");
}

QCoro::Task<bool> AuthApiClient::forgotPassword(QString email)
{
    Json body = { { "email", JsonFields::toJson(email) } };
    const Json reply = co_await post(QByteArrayLiteral("/forgot-password"), std::move(body));
    co_return AccountFields::requireBool(reply, "email_sent");
}

QCoro::Task<void> AuthApiClient::resetPassword(QString code, QString email, QString newPassword)
{
    Json body = { { "email", JsonFields::toJson(email) }, { "code", JsonFields::toJson(code) },
        { "new_password", JsonFields::toJson(newPassword) } };
    // The reply's content is dropped, but post still demands a JSON object, so a success status
    // with an empty body throws.
    co_await post(QByteArrayLiteral("/reset-password"), std::move(body));
}

QCoro::Task<void> AuthApiClient::changePassword(QString currentPassword, QString email, QString newPassword)
{
    Json body = { { "email", JsonFields::toJson(email) }, { "current_password", JsonFields::toJson(currentPassword) },
        { "new_password", JsonFields::toJson(newPassword) } };
    co_await post(QByteArrayLiteral("/change-password"), std::move(body));
}

QCoro::Task<AuthUser> AuthApiClient::me(QString token)
{
    QCoro::Task<ServiceHttp::Reply> sending = sendChecked("GET", "/me", token, std::nullopt);
    const ServiceHttp::Reply reply = co_await std::move(sending);
    // A success body that isn't JSON surfaces here as FormatError, while the POST calls report the
    // same case as AuthApiException.
    co_return AuthUser::fromJson(AuthReplies::successBody(reply));
}

QCoro::Task<std::vector<RegisteredUser>> AuthApiClient::listUsers(QString token)
{
    QCoro::Task<ServiceHttp::Reply> sending = sendChecked("GET", "/admin/users", token, std::nullopt);
    const ServiceHttp::Reply reply = co_await std::move(sending);
    co_return JsonFields::decodeList<RegisteredUser>(AuthReplies::successBody(reply));
}

QCoro::Task<FeatureLabels> AuthApiClient::toggleableFeatures(QString token)
{
    // The fixed message replaces the service's `detail` for a status of 400 or more; a failed
    // connection keeps its own message.
    QCoro::Task<ServiceHttp::Reply> sending
        = sendChecked("GET", "/admin/toggleable-features", token, std::nullopt, AuthApiException::featureListFailed());
    const ServiceHttp::Reply reply = co_await std::move(sending);
    co_return AuthReplies::featureLabels(AuthReplies::successBody(reply));
}

QCoro::Task<void> AuthApiClient::adminVerifyUser(QString email, QString token)
{
    co_await postAuthed(adminUserPath(email, "/verify"), token);
}

QCoro::Task<bool> AuthApiClient::adminResetPassword(QString email, QString token)
{
    const Json reply = co_await postAuthed(adminUserPath(email, "/reset-password"), token);
    co_return AccountFields::requireBool(reply, "email_sent");
}

QCoro::Task<void> AuthApiClient::adminUpdateRole(QString email, QString role, QString token)
{
    Json body = { { "role", JsonFields::toJson(role) } };
    // The PATCH reply is never parsed, so any status below 400 is enough and an empty body is
    // fine.
    co_await sendChecked(QByteArrayLiteral("PATCH"), adminUserPath(email, "/role"), token, std::move(body));
}

QCoro::Task<void> AuthApiClient::updateUserFeatures(QStringList disabledFeatures, QString email, QString token)
{
    Json body = { { "disabled_features", JsonFields::toJson(disabledFeatures) } };
    co_await sendChecked(QByteArrayLiteral("PATCH"), adminUserPath(email, "/features"), token, std::move(body));
}

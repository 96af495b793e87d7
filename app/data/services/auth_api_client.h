#pragma once

#include "data/models/auth_api_exception.h"
#include "data/models/auth_user.h"
#include "data/models/registered_user.h"
#include "data/services/auth_replies.h"
#include "data/services/service_http.h"

#include <QCoroTask>
#include <chrono>
#include <vector>

// The account service under `/api/auth` on the service origin. Every operation is one request;
// a refused or failed request throws AuthApiException with a message ready to show, while a
// successful reply that lacks a required field throws JsonFields::FormatError. The client keeps
// nothing between calls: the caller passes the token.
class AuthApiClient {
public:
    static constexpr std::chrono::milliseconds defaultTimeout { 15000 };
    // The status of a sign-in refused because the address is not verified yet.
    static constexpr int unverifiedSignInStatus = 403;

    explicit AuthApiClient(const QString& serviceOrigin, std::chrono::milliseconds timeout = defaultTimeout);

    // Throws UnverifiedAccount when the password is right but the address is not verified yet.
    QCoro::Task<AuthUser> login(QString email, QString password);
    // `register` is a reserved word in C++.
    QCoro::Task<bool> registerUser(QString displayName, QString email, QString password);
    QCoro::Task<AuthUser> verify(QString code, QString email);
    QCoro::Task<bool> resendCode(QString email);
    QCoro::Task<bool> forgotPassword(QString email);
    QCoro::Task<void> resetPassword(QString code, QString email, QString newPassword);
    QCoro::Task<void> changePassword(QString currentPassword, QString email, QString newPassword);
    QCoro::Task<AuthUser> me(QString token);
    QCoro::Task<std::vector<RegisteredUser>> listUsers(QString token);
    QCoro::Task<FeatureLabels> toggleableFeatures(QString token);
    QCoro::Task<void> adminVerifyUser(QString email, QString token);
    QCoro::Task<bool> adminResetPassword(QString email, QString token);
    QCoro::Task<void> adminUpdateRole(QString email, QString role, QString token);
    QCoro::Task<void> updateUserFeatures(QStringList disabledFeatures, QString email, QString token);

    // The address as one path segment: everything but letters, digits and - _ . ! ~ * ' ( ) is
    // percent-encoded (UTF-8), so "@" becomes "%40".
    static QByteArray emailSegment(const QString& email);

    QUrl origin() const { return m_http.origin(); }

private:
    using Json = JsonFields::Json;

    // POST: the body must be a JSON object whatever the status; an error status then fails
    // with its text `detail`.
    QCoro::Task<Json> post(QByteArray path, Json body);
    QCoro::Task<Json> postAuthed(QByteArray path, QString token);
    QCoro::Task<Json> sendPost(QByteArray path, ServiceHttp::Headers headers, std::optional<QByteArray> body);
    // GET and PATCH: the status first; a success body is the caller's to read.
    QCoro::Task<ServiceHttp::Reply> sendChecked(
        QByteArray method, QByteArray path, QString token, std::optional<Json> body, QString errorMessage = {});

    static ServiceHttp::Headers headersFor(bool withBody, const QString* token);

    ServiceHttp m_http;
};

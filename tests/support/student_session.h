#pragma once

#include "account_files.h"
#include "core/providers/auth_provider.h"
#include "data/datasources/local/preferences_store.h"
#include "data/services/auth_api_client.h"
#include "loopback_http_server.h"
#include "memory_secret_store.h"
#include "test_support.h"

#include <QCoreApplication>

namespace TestSupport {

// Puts in place, before anything reads AuthProvider::instance(), a session holder whose sign-in
// answers with one student, so that a page test works as a signed-in student (progress is kept
// per account) and can sign in again with features an administrator switched off, to show their
// gates closed; signing in again as the same student keeps the progress.
class StudentSession {
public:
    static constexpr char email[] = "student@example.in";

    explicit StudentSession(const QString& preferencesFile)
    {
        AuthProvider::setInstance(new AuthProvider(std::make_unique<AuthApiClient>(m_server.origin()),
            PreferencesStore::forFile(preferencesFile), std::make_shared<MemorySecretStore>(), qApp));
    }

    void signIn(const QStringList& disabledFeatures = {})
    {
        QStringList quoted;
        for (const QString& feature : disabledFeatures)
            quoted.append(QLatin1Char('"') + feature + QLatin1Char('"'));
        m_server.route("POST", "/api/auth/login",
            CannedReply::json(200,
                QStringLiteral(R"({"email":"%1","display_name":"Student","is_admin":false,)"
                               R"("role":"student","disabled_features":[%2],"token":"tok-1"})")
                    .arg(QLatin1String(email), quoted.join(QLatin1Char(',')))
                    .toUtf8()));
        await(AuthProvider::instance()->login(QLatin1String(email), QStringLiteral("pw")));
    }
    void signOut() { await(AuthProvider::instance()->logout()); }
    static QString progressFile() { return progressFileOf(QLatin1String(email)); }

private:
    LoopbackHttpServer m_server;
};

} // namespace TestSupport

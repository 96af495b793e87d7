#pragma once

#include "core/providers/auth_provider.h"
#include "data/datasources/local/preferences_store.h"
#include "data/services/auth_api_client.h"
#include "loopback_http_server.h"
#include "memory_secret_store.h"
#include "test_support.h"

#include <QCoreApplication>

namespace TestSupport {

// Puts in place, before anything reads AuthProvider::instance(), a session holder whose sign-in
// answers with a student for whom an administrator switched `disabledFeatures` off, so that a
// page test can show those features' gates closed.
class SwitchedOffFeatures {
public:
    SwitchedOffFeatures(const QString& preferencesFile, const QStringList& disabledFeatures)
    {
        QStringList quoted;
        for (const QString& feature : disabledFeatures)
            quoted.append(QLatin1Char('"') + feature + QLatin1Char('"'));
        m_server.route("POST", "/api/auth/login",
            CannedReply::json(200,
                QStringLiteral(R"({"email":"student@example.in","display_name":"Student","is_admin":false,)"
                               R"("role":"student","disabled_features":[%1],"token":"tok-1"})")
                    .arg(quoted.join(QLatin1Char(',')))
                    .toUtf8()));
        AuthProvider::setInstance(new AuthProvider(std::make_unique<AuthApiClient>(m_server.origin()),
            PreferencesStore::forFile(preferencesFile), std::make_shared<MemorySecretStore>(), qApp));
    }

    void signIn()
    {
        await(AuthProvider::instance()->login(QStringLiteral("student@example.in"), QStringLiteral("pw")));
    }
    void signOut() { await(AuthProvider::instance()->logout()); }

private:
    LoopbackHttpServer m_server;
};

} // namespace TestSupport

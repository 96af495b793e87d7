#pragma once

#include "core/providers/auth_provider.h"
#include "data/datasources/local/preferences_store.h"
#include "data/services/auth_api_client.h"
#include "loopback_http_server.h"
#include "memory_secret_store.h"
#include "test_support.h"

#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>

namespace AdminFixtures {

// A signed-in administrator of its own, over a temporary preferences file.
struct Viewer {
    QTemporaryDir dir;
    std::shared_ptr<PreferencesStore> store = PreferencesStore::forFile(dir.path() + QStringLiteral("/prefs.json"));
    AuthProvider provider;

    Viewer(const QString& origin, const QString& email, const QString& password)
        : provider(std::make_unique<AuthApiClient>(origin, std::chrono::milliseconds(3000)), store,
            std::make_shared<TestSupport::MemorySecretStore>())
    {
        TestSupport::await(provider.login(email, password));
    }
    ~Viewer() { store->waitForWrites(); }
};

// A loopback service that signs root@example.com in with `role` and answers the rest as a test says.
inline void acceptLogin(TestSupport::LoopbackHttpServer& server, const QString& role = QStringLiteral("superadmin"))
{
    server.route("POST", "/api/auth/login",
        TestSupport::CannedReply::json(200,
            QStringLiteral(
                R"({"email":"root@example.com","display_name":"Sam Super","is_admin":true,"role":"%1","disabled_features":[],"token":"tok-1"})")
                .arg(role)
                .toUtf8()));
}

// The administrator's list as the service sends it: verified students, except those in `unverified`.
inline QByteArray accountsJson(const QStringList& emails, const QStringList& unverified = {})
{
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const QString& email : emails) {
        list.push_back({ { "email", email.toStdString() }, { "display_name", "Some One" }, { "is_admin", false },
            { "role", "student" }, { "is_verified", !unverified.contains(email) },
            { "created_at", "2026-03-05T10:00:00Z" }, { "disabled_features", nlohmann::ordered_json::array() } });
    }
    return QByteArray::fromStdString(list.dump());
}

} // namespace AdminFixtures

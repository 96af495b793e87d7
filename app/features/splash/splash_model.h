#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>

class AuthProvider;

// The splash page's decision: the brand stays at least `minimumShow` and until the saved session
// has been restored; then the page learns whether somebody is signed in.
class SplashModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using Delay = std::function<QCoro::Task<void>(std::chrono::milliseconds)>;
    static constexpr std::chrono::milliseconds minimumShow { 2300 };

    explicit SplashModel(QObject* parent = nullptr);
    SplashModel(AuthProvider& auth, Delay delay, QObject* parent = nullptr);

    // Starts the decision once; later calls do nothing.
    Q_INVOKABLE void runDecide();
    QCoro::Task<void> decide();

signals:
    // Not emitted when the model is gone before the waits end.
    void decided(bool signedIn);

private:
    AuthProvider& m_auth;
    Delay m_delay;
    bool m_started = false;
};

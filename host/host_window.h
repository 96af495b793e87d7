#pragma once

#include "platform/host_platform.h"

#include <QAbstractNativeEventFilter>
#include <QQuickView>

// The main window. It stays hidden until the app has drawn its first frame, so the user never
// sees an empty window; its title bar follows the system's light or dark app mode.
class HostWindow : public QQuickView, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // Logical origin and size of a new window.
    static constexpr WindowRect initialGeometry { 10, 10, 1280, 720 };

    explicit HostWindow(HostPlatform& platform);

    // Draws the first frame while the window cannot be seen, then shows it.
    void showAfterFirstFrame();

protected:
    bool event(QEvent* event) override;

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    static void reloadFonts();

    HostPlatform& m_platform;
    HostPlatform::NativeWindow m_nativeWindow = 0;
};

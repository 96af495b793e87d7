#include "host_window.h"

#include <QFont>
#include <QGuiApplication>

HostWindow::HostWindow(HostPlatform& platform)
    : m_platform(platform)
{
    setTitle(QStringLiteral("Kalvoran JEE 2027"));
    setGeometry(initialGeometry.x, initialGeometry.y, initialGeometry.width, initialGeometry.height);
    // Installed before the native window exists, so that the platform sees its creation too.
    qGuiApp->installNativeEventFilter(this);
    create();
    m_nativeWindow = winId();
    m_platform.prepareWindow(m_nativeWindow, initialGeometry);
}

void HostWindow::showAfterFirstFrame()
{
    // A window that is not mapped draws nothing, so it is mapped fully transparent and becomes
    // opaque once the first frame has been swapped.
    setOpacity(0.0);
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = connect(
        this, &QQuickWindow::frameSwapped, this,
        [this, connection] {
            disconnect(*connection);
            setOpacity(1.0);
        },
        Qt::QueuedConnection);
    show();
}

bool HostWindow::event(QEvent* event)
{
    if (event->type() == QEvent::ThemeChange)
        m_platform.applyTitleBarTheme(m_nativeWindow);
    return QQuickView::event(event);
}

bool HostWindow::nativeEventFilter(const QByteArray&, void* message, qintptr*)
{
    switch (m_platform.inspectMessage(message, m_nativeWindow)) {
    case HostPlatform::SystemChange::Colours:
        m_platform.applyTitleBarTheme(m_nativeWindow);
        break;
    case HostPlatform::SystemChange::Fonts:
        reloadFonts();
        break;
    case HostPlatform::SystemChange::None:
        break;
    }
    return false;
}

void HostWindow::reloadFonts()
{
    // Qt offers no public way to rescan the system's fonts; setting the application font anew makes
    // every text resolve its font again, which picks up fonts added or removed since.
    const QFont font = QGuiApplication::font();
    QGuiApplication::setFont(QFont());
    QGuiApplication::setFont(font);
}

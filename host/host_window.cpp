#include "host_window.h"

HostWindow::HostWindow()
{
    setTitle(QStringLiteral("Kalvoran JEE 2027"));
    setPosition(10, 10);
    resize(1280, 720);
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

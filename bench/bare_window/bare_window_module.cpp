// A stand-in app module that shows the smallest Material page, for the host to run beside the
// real app: the start-up benchmark's yardstick. Once its first frame has stayed quiet for the
// idle period it reports its resident memory as the self-test does, and quits.
#include "app_entry.h"
#include "core/utils/resident_memory.h"

#include <QCoreApplication>
#include <QQuickStyle>
#include <QQuickView>
#include <QTimer>
#include <cstdio>
#include <memory>

extern "C" Q_DECL_EXPORT bool kalvoranAppMain(QQuickView* view, const std::vector<std::string>&)
{
    QQuickStyle::setStyle(QStringLiteral("Material"));
    view->setResizeMode(QQuickView::SizeRootObjectToView);
    view->setSource(QUrl(QStringLiteral("qrc:/BareWindow/BareWindow.qml")));
    if (view->status() != QQuickView::Ready)
        return false;
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(
        view, &QQuickWindow::frameSwapped, view,
        [connection] {
            QObject::disconnect(*connection);
            QTimer::singleShot(ResidentMemory::idleQuietPeriod, qApp, [] {
                if (const std::optional<double> mebibytes = ResidentMemory::ofThisProcess())
                    std::printf("%s\n", ResidentMemory::reportLine(ResidentMemory::idleLabel, *mebibytes).constData());
                std::fflush(stdout);
                QCoreApplication::quit();
            });
        },
        Qt::QueuedConnection);
    return true;
}

#include "first_frame_report.h"

#include <QQuickView>
#include <chrono>
#include <cstdio>
#include <memory>

namespace FirstFrameReport {

void watch(QQuickView& view)
{
    if (!qEnvironmentVariableIsSet(variable))
        return;
    struct Progress {
        bool pageSynchronized = false;
        bool reported = false;
    };
    auto progress = std::make_shared<Progress>();
    // Both signals come from the thread that renders. The page is looked at while the interface
    // thread waits for the synchronisation, so a frame drawn before the page came is not the one.
    QObject::connect(
        &view, &QQuickWindow::afterSynchronizing, &view,
        [&view, progress] {
            if (view.rootObject())
                progress->pageSynchronized = true;
        },
        Qt::DirectConnection);
    QObject::connect(
        &view, &QQuickWindow::frameSwapped, &view,
        [progress] {
            if (!progress->pageSynchronized || progress->reported)
                return;
            progress->reported = true;
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            std::printf("%s%lld\n", linePrefix,
                static_cast<long long>(std::chrono::duration_cast<std::chrono::nanoseconds>(now).count()));
            std::fflush(stdout);
        },
        Qt::DirectConnection);
}

} // namespace FirstFrameReport

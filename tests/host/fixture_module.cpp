/*
 * Stands in for the app module and prints what the host does with it: the loading, the arguments
 * and the window becoming visible. FIXTURE_ENTRY_SUCCEEDS fixes at build time whether the entry
 * point reports success.
 */
#include "app_entry.h"

#include <QCoreApplication>
#include <QQuickView>
#include <cstdio>

// Reports on stdout, so that tests running the program see what happened inside it.
namespace {

void report(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Initialised while the library is being loaded, so the line appears even if the entry point is
// never called.
const bool loadReported = (report("fixture module loaded"), true);

} // namespace

extern "C" Q_DECL_EXPORT bool kalvoranAppMain(QQuickView* view, const std::vector<std::string>& arguments)
{
    for (const std::string& argument : arguments)
        report("argument: " + argument);
    if (view->isVisible())
        report("window became visible");
    QObject::connect(view, &QWindow::visibleChanged, view, [](bool visible) {
        if (!visible)
            return;
        report("window became visible");
        // Queued, so that the quit is handled by the event loop after the window's change of
        // visibility has been dealt with.
        if (FIXTURE_ENTRY_SUCCEEDS)
            QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    });
    return FIXTURE_ENTRY_SUCCEEDS;
}

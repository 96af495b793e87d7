/*
 * Takes the host from loading the module to the running event loop, returning early with 1 on
 * either failure.
 */
#include "host_start.h"

#include "app_module.h"
#include "first_frame_report.h"
#include "host_window.h"

#include <QGuiApplication>
#include <cstdio>

int startHost(HostPlatform& platform, const QString& dataFolder, const std::vector<std::string>& arguments)
{
    AppModule module(dataFolder);
    if (!module.load()) {
        std::fprintf(stderr, "Failed to load the app module: %s\n", qPrintable(module.errorString()));
        return 1;
    }
    HostWindow window(platform);
    // Connected before the module fills the window, so that no frame with its page goes by unseen.
    FirstFrameReport::watch(window);
    if (!module.entryPoint()(&window, arguments)) {
        std::fprintf(stderr, "Failed to create view controller.\n");
        return 1;
    }
    window.showAfterFirstFrame();
    return QGuiApplication::exec();
}

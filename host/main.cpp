#include "app_module.h"
#include "app_settings.h"
#include "host_window.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char* argv[])
{
    // Charts need the widgets application object.
    QApplication application(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("com.kalvoran"));
    QApplication::setApplicationName(QStringLiteral("kalvoran_jee_2027"));
    QApplication::setApplicationVersion(QLatin1String(AppSettings::productVersion));

    AppModule module(QCoreApplication::applicationDirPath() + QStringLiteral("/data"));
    if (!module.load()) {
        std::fprintf(stderr, "Failed to load the app module: %s\n", qPrintable(module.errorString()));
        return 1;
    }

    std::vector<std::string> arguments;
    const QStringList all = QCoreApplication::arguments();
    for (qsizetype i = 1; i < all.size(); ++i)
        arguments.push_back(all[i].toStdString());
    HostWindow window;
    if (!module.entryPoint()(&window, arguments)) {
        std::fprintf(stderr, "Failed to create view controller.\n");
        return 1;
    }
    window.showAfterFirstFrame();
    return application.exec();
}

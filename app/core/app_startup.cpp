/*
 * Sets the fonts and control style for the whole process, then loads the root QML page into a
 * view. showRoot() runs prepareEngine() itself before it sets the source, because loading resolves
 * the QML imports at once. initialisePlatform() has to be called separately, after the
 * QGuiApplication exists, since it connects to qApp.
 */
#include "core/app_startup.h"

#include "core/theme/app_theme.h"
#include "data/datasources/local/preferences_store.h"
#include "data/log_categories.h"

#include <QDirIterator>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickStyle>
#include <QQuickView>

// Generated with the QML module; referencing it keeps its registration linked in.
void qml_register_types_Veltrasa();

namespace AppStartup {

void initialisePlatform()
{
    QDirIterator fonts(QStringLiteral(":/fonts"));
    while (fonts.hasNext()) {
        // A negative id means the font was not loaded; it is logged and the loop goes on.
        if (QFontDatabase::addApplicationFont(fonts.next()) < 0)
            qCWarning(lcStartup, "Could not load the font %s", qPrintable(fonts.filePath()));
    }
    QFont font(AppTheme::fontFamily());
    font.setPixelSize(14);
    QGuiApplication::setFont(font);
    // Qt Quick Controls picks its style when it is first imported, so a later call would have no
    // effect.
    QQuickStyle::setStyle(QStringLiteral("Material"));

    // Changes reach the disk in the background; the last ones must land before the process ends.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] { PreferencesStore::waitForAllWrites(); });
}

void prepareEngine(QQmlEngine& engine)
{
    // The volatile variable stops the optimiser from dropping an address that is otherwise unused.
    [[maybe_unused]] static volatile auto keepRegistration = &qml_register_types_Veltrasa;
    engine.addImportPath(QStringLiteral("qrc:/"));
}

bool showRoot(QQuickView& view)
{
    prepareEngine(*view.engine());
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("qrc:/Veltrasa/KalvoranJeeApp.qml")));
    if (view.status() != QQuickView::Ready) {
        for (const auto& error : view.errors())
            qCWarning(lcStartup, "%s", qPrintable(error.toString()));
        return false;
    }
    return true;
}

} // namespace AppStartup

#pragma once

class QQmlEngine;
class QQuickView;

namespace AppStartup {

// Fonts, the control style and the flush of pending preference writes at exit; before any QML.
void initialisePlatform();

// Lets the engine find the app's QML module, which is compiled into this library.
void prepareEngine(QQmlEngine& engine);

// Shows the root `KalvoranJeeApp` in the view; false when it cannot be created.
bool showRoot(QQuickView& view);

} // namespace AppStartup

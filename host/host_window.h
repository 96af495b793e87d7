#pragma once

#include <QQuickView>

// The main window. It stays hidden until the app has drawn its first frame, so the user never
// sees an empty window.
class HostWindow : public QQuickView {
    Q_OBJECT

public:
    HostWindow();

    // Draws the first frame while the window cannot be seen, then shows it.
    void showAfterFirstFrame();
};

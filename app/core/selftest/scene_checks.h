#pragma once

#include <QStringList>

class QQuickItem;

// What a drawn page still waits for, and what it failed to show, found by walking its items.
namespace SceneChecks {

// True while a load the page shows (a LoadStatePane's) is running or a picture is still loading.
bool isSettling(QQuickItem& root);

// The addresses of the pictures that could not be shown.
QStringList missingImages(QQuickItem& root);

} // namespace SceneChecks

#pragma once

#include "core/app_startup.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickView>
#include <QTest>

namespace TestSupport {

// Shows the app's page stack (named "pageStack", without the root around it) that starts on `initialPage` (a page type
// of the app), for page tests that should not wait for the splash. Returns the stack, or null.
inline QQuickItem* showPageStack(QQuickView& view, const QString& initialPage, QSize size = { 1280, 720 })
{
    AppStartup::prepareEngine(*view.engine());
    const QByteArray source = QStringLiteral(R"(
import QtQuick
import QtQuick.Controls
import Veltrasa
AppPageStack {
    initialItem: %1 {}
}
)")
                                  .arg(initialPage)
                                  .toUtf8();
    QQmlComponent component(view.engine());
    component.setData(source, QUrl(QStringLiteral("qrc:/tests/PageStackHost.qml")));
    auto* stack = qobject_cast<QQuickItem*>(component.create());
    if (!stack) {
        qWarning("%s", qPrintable(component.errorString()));
        return nullptr;
    }
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setContent(component.url(), &component, stack);
    view.resize(size);
    view.show();
    if (!QTest::qWaitForWindowExposed(&view))
        return nullptr;
    return stack;
}

} // namespace TestSupport

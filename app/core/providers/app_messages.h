#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Transient messages that must outlive the page that asks for them (a page that replaces the
// whole stack, a sheet that closes): the root shows them over whatever page is current.
class AppMessages : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static AppMessages* instance();
    static AppMessages* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE void show(const QString& text) { emit shown(text); }

signals:
    void shown(const QString& text);

private:
    AppMessages() = default;
};

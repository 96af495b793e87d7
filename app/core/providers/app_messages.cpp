/*
 * Relays message texts as a signal from one object shared by C++ and QML.
 */
#include "core/providers/app_messages.h"

#include <QCoreApplication>
#include <QJSEngine>

AppMessages* AppMessages::instance()
{
    static AppMessages* messages = [] {
        auto* made = new AppMessages;
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return messages;
}

AppMessages* AppMessages::create(QQmlEngine*, QJSEngine*)
{
    AppMessages* messages = instance();
    // Otherwise the QML engine could take ownership and delete the shared object.
    QJSEngine::setObjectOwnership(messages, QJSEngine::CppOwnership);
    return messages;
}

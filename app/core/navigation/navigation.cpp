#include "core/navigation/navigation.h"

#include <QCoreApplication>
#include <QJSEngine>

Navigation* Navigation::instance()
{
    static Navigation* navigation = [] {
        auto* made = new Navigation;
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return navigation;
}

Navigation* Navigation::create(QQmlEngine*, QJSEngine*)
{
    Navigation* navigation = instance();
    QJSEngine::setObjectOwnership(navigation, QJSEngine::CppOwnership);
    return navigation;
}

#pragma once

#include <QQuickItem>
#include <QString>
#include <deque>

namespace TestSupport {

// Finds an object by name below `root` through both object children and visual children, since
// views, loaders and popups place their items only in the visual tree.
template <typename T = QObject>
T* findInScene(QObject* root, const QString& name)
{
    std::deque<QObject*> queue { root };
    QSet<QObject*> seen;
    while (!queue.empty()) {
        QObject* object = queue.front();
        queue.pop_front();
        if (!object || seen.contains(object))
            continue;
        seen.insert(object);
        if (object != root && object->objectName() == name) {
            if (T* found = qobject_cast<T*>(object))
                return found;
        }
        for (QObject* child : object->children())
            queue.push_back(child);
        if (auto* item = qobject_cast<QQuickItem*>(object)) {
            for (QQuickItem* child : item->childItems())
                queue.push_back(child);
        }
    }
    return nullptr;
}

} // namespace TestSupport

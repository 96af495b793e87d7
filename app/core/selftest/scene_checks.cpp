/*
 * Walks a page's item tree and reads item properties by name to tell whether something is still
 * loading and which pictures failed. Both checks share one recursive walk, which starts with the
 * root itself, and an item that is neither a picture nor holds a LoadState in `load` adds nothing
 * to the answer.
 */
#include "core/selftest/scene_checks.h"

#include "core/utils/load_state.h"

#include <QQuickItem>
#include <QUrl>

namespace {

// QQuickImageBase::Status, the `status` of every Image, AnimatedImage and BorderImage.
enum ImageStatus { ImageNull, ImageReady, ImageLoading, ImageError };

template <typename Visit>
void forEachItem(QQuickItem& root, const Visit& visit)
{
    visit(root);
    const QList<QQuickItem*> children = root.childItems();
    for (QQuickItem* child : children)
        forEachItem(*child, visit);
}

// QQuickImageBase belongs to Qt Quick's private headers, so the class is matched by name instead
// of by a cast.
bool isImage(const QQuickItem& item)
{
    return item.inherits("QQuickImageBase");
}

} // namespace

namespace SceneChecks {

bool isSettling(QQuickItem& root)
{
    bool settling = false;
    forEachItem(root, [&](QQuickItem& item) {
        if (isImage(item))
            settling = settling || item.property("status").toInt() == ImageLoading;
        else if (const auto* load = item.property("load").value<LoadState*>())
            settling = settling || load->status() == LoadState::Loading;
    });
    return settling;
}

QStringList missingImages(QQuickItem& root)
{
    QStringList missing;
    forEachItem(root, [&](QQuickItem& item) {
        if (isImage(item) && item.property("status").toInt() == ImageError)
            missing.append(item.property("source").toUrl().toString());
    });
    return missing;
}

} // namespace SceneChecks

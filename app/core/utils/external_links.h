#pragma once

#include "core/utils/link_opener.h"

#include <QCoroQmlTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

class QJSEngine;
class QQmlEngine;

// The link opener as pages reach it.
class ExternalLinks : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    explicit ExternalLinks(std::shared_ptr<LinkOpener> opener, QObject* parent = nullptr);

    // The app's one instance, with the system's opener.
    static ExternalLinks* instance();
    static ExternalLinks* create(QQmlEngine*, QJSEngine*);

    LinkOpener& opener() const { return *m_opener; }
    // Tests put a recording opener in place of the system's.
    void setOpener(std::shared_ptr<LinkOpener> opener) { m_opener = std::move(opener); }

    // True when the system accepted the address.
    QCoro::Task<bool> openLink(QString url);
    // The same for pages that chain on the answer.
    Q_INVOKABLE QCoro::QmlTask openLinkTask(const QString& url);
    // For callers that do not show the outcome.
    Q_INVOKABLE void runOpenLink(const QString& url);

private:
    std::shared_ptr<LinkOpener> m_opener;
};

#pragma once

#include <QCoroTask>
#include <QString>
#include <QUrl>
#include <optional>

// Opens an address outside the app, in the system's browser or the handler registered for it.
// Only http and https addresses are ever handed to the system: a file, a script or any other
// scheme from data or the network is refused.
class LinkOpener {
public:
    virtual ~LinkOpener() = default;

    // True when `url` is an http(s) address and the system accepted the request.
    QCoro::Task<bool> openLink(QString url);

    // The parsed address when it may be handed to the system.
    static std::optional<QUrl> openableUrl(const QString& url);

protected:
    virtual QCoro::Task<bool> handOver(QUrl url) = 0;
};

// The system's opener, through QDesktopServices.
class DesktopLinkOpener final : public LinkOpener {
protected:
    QCoro::Task<bool> handOver(QUrl url) override;
};

#pragma once

#include "core/selftest/page_tour.h"

#include <QCoroTask>
#include <QDeadlineTimer>
#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QStringList>
#include <QVariantMap>
#include <chrono>
#include <functional>

class QQuickWindow;

// Opens the stops of the tour on the app's page stack through Navigation, one at a time, over
// the shell: within the timeout each must become the current page, have a frame drawn after
// that, and settle (its loads and pictures done); it must show every picture, and then close
// again within the timeout.
class PageVisitor {
public:
    // `window` shows the app's root, whose page stack is named "pageStack".
    PageVisitor(QQuickWindow& window, std::chrono::milliseconds timeout);
    ~PageVisitor();

    // Waits until the shell is the current and only page, as after the start or a visit.
    QCoro::Task<bool> waitForShell();
    // What went wrong with the stop, empty when nothing did; the shell is current again after it.
    QCoro::Task<QStringList> visit(PageTour::Stop stop, QVariantMap properties);
    // Waits, without opening it, until the stop is shown, drawn, settled and drawn again, with
    // every picture there; the first thing that fails.
    QCoro::Task<QStringList> check(PageTour::Stop stop);

private:
    QCoro::Task<bool> waitUntil(std::function<bool()> condition, QDeadlineTimer deadline);
    QCoro::Task<bool> waitForFrame(QDeadlineTimer deadline);
    QQuickItem* stack() const;
    QQuickItem* currentPage() const;
    QQuickItem* shown(const PageTour::Stop& stop) const;
    bool shellIsAlone() const;
    QString seconds() const;

    QPointer<QQuickWindow> m_window;
    mutable QPointer<QQuickItem> m_stack;
    std::chrono::milliseconds m_timeout;
    QObject m_frameReceiver;
    quint64 m_framesSwapped = 0;
};

#pragma once

#include <QHash>
#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// Decides whether the window may close. Whatever would be lost by closing holds the guard while
// it lasts: a running test, input typed into a form, a result being stored. A close request then
// asks the one question that fits, or waits for the storing to end.
class CloseGuard : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    // Strongest last: a close is decided by the strongest reason held.
    enum Reason {
        Nothing,
        TypedInput,    // asked "Discard changes?"
        RunningTest,   // asked "Leave test?"
        StoringResult, // the close waits until the result is stored
    };
    Q_ENUM(Reason)

    static CloseGuard* instance();
    static CloseGuard* create(QQmlEngine*, QJSEngine*);

    // `holder` keeps the window open for `reason` until it is released or destroyed; holding
    // again replaces its reason.
    void hold(QObject* holder, Reason reason);
    void release(QObject* holder);
    Reason strongestReason() const;

    // A close request of the window: true when it may close now. Otherwise it asks by
    // questionAsked(), or closes by closeApproved() once a result being stored is stored.
    Q_INVOKABLE bool requestClose();
    // The user answered the question by closing anyway: what is held is given up and the window
    // closes.
    Q_INVOKABLE void confirmClose();

signals:
    void questionAsked(CloseGuard::Reason reason);
    // Everything held is being given up; holders drop what they keep.
    void closeConfirmed();
    // Close the window now; its next close request is let through.
    void closeApproved();

private:
    CloseGuard() = default;
    void approve();

    QHash<QObject*, Reason> m_holders;
    bool m_waiting = false;
    bool m_approved = false;
};

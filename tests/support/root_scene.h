#pragma once

#include "core/app_startup.h"
#include "scene_search.h"

#include <QQuickItem>
#include <QQuickView>
#include <QTest>
#include <memory>

namespace TestSupport {

// The app's real root in a window, driven the way a student drives it: by the names of the
// controls on the page on top of the stack.
class RootScene {
public:
    // Shows the root; false when it cannot load or show.
    bool show(QSize size = { 1280, 720 })
    {
        m_view = std::make_unique<QQuickView>();
        m_view->resize(size);
        if (!AppStartup::showRoot(*m_view))
            return false;
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return false;
        m_view->requestActivate();
        if (!QTest::qWaitForWindowActive(m_view.get()))
            return false;
        m_stack = findInScene<QQuickItem>(m_view->rootObject(), QStringLiteral("pageStack"));
        return m_stack != nullptr;
    }

    QQuickView* view() const { return m_view.get(); }
    QQuickItem* top() const { return m_stack->property("currentItem").value<QQuickItem*>(); }
    int depth() const { return m_stack->property("depth").toInt(); }
    // The current page's name once the stack has finished moving.
    QString topName() const { return top() && !m_stack->property("busy").toBool() ? top()->objectName() : QString(); }

    QQuickItem* find(const QString& name) const { return findInScene<QQuickItem>(top(), name); }
    QString textOf(const QString& name) const
    {
        QQuickItem* item = find(name);
        return item ? item->property("text").toString() : QString();
    }

    // Presses the named control, which must be there and enabled.
    void click(const QString& name) const
    {
        QQuickItem* button = find(name);
        QVERIFY2(button, qPrintable(name));
        QVERIFY2(button->isEnabled(), qPrintable(name));
        QMetaObject::invokeMethod(button, "clicked");
    }

    // Types into the named field through the keyboard.
    void type(const QString& input, const QString& text) const
    {
        QQuickItem* field = find(input);
        QVERIFY2(field, qPrintable(input));
        field->forceActiveFocus();
        QTRY_VERIFY(field->hasActiveFocus());
        for (const QChar character : text)
            QTest::keyClick(m_view.get(), character.toLatin1());
        QCOMPARE(field->property("text").toString(), text);
    }

private:
    std::unique_ptr<QQuickView> m_view;
    QQuickItem* m_stack = nullptr;
};

} // namespace TestSupport

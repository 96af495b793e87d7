#pragma once

#include <QObject>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

// A form's typed input, put in the form: while the form is `active` and its `values` differ from
// where they started (`baseline`, empty texts unless given), it holds the close guard, so that
// closing the window asks first.
class UnsavedInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QStringList values READ values WRITE setValues NOTIFY valuesChanged)
    Q_PROPERTY(QStringList baseline READ baseline WRITE setBaseline NOTIFY baselineChanged)
    Q_PROPERTY(bool unsaved READ unsaved NOTIFY unsavedChanged)

public:
    explicit UnsavedInput(QObject* parent = nullptr);

    bool active() const { return m_active; }
    void setActive(bool active);
    QStringList values() const { return m_values; }
    void setValues(const QStringList& values);
    QStringList baseline() const { return m_baseline; }
    void setBaseline(const QStringList& baseline);
    bool unsaved() const { return m_unsaved; }

signals:
    void activeChanged();
    void valuesChanged();
    void baselineChanged();
    void unsavedChanged();

private:
    void update();

    bool m_active = false;
    QStringList m_values;
    QStringList m_baseline;
    bool m_unsaved = false;
};

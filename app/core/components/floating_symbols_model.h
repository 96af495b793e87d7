#pragma once

#include <QColor>
#include <QObject>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

// The drifting symbols of the backdrop, the same on every run: a generator seeded with 7 gives
// each symbol seven draws in index order.
class FloatingSymbolsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
    // [{ icon, x, y, size, amplitude, speed, phase, opacity, color }]
    Q_PROPERTY(QVariantList symbols READ symbols NOTIFY changed)

public:
    using QObject::QObject;

    struct Symbol {
        QString icon;
        double x = 0, y = 0, size = 0, amplitude = 0, speed = 0, phase = 0, opacity = 0;
        QColor color;
    };

    static std::vector<Symbol> makeSymbols(int count);

    int count() const { return m_count; }
    // Only the first count counts: the symbols are made once.
    void setCount(int count);
    QVariantList symbols() const { return m_symbols; }

signals:
    void changed();

private:
    int m_count = 0;
    bool m_made = false;
    QVariantList m_symbols;
};

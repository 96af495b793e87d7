#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The drifting symbols of the backdrop, the same on every run: a generator seeded with 7 gives
// each symbol seven draws in index order.
class FloatingSymbolsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY countChanged)

public:
    // Named apart from an Item's own x, y, color and opacity, which a delegate cannot redeclare.
    enum Role {
        IconRole = Qt::UserRole + 1,
        OriginXRole, // of the drawing area's width, in [0, 1)
        OriginYRole,
        IconSizeRole,
        AmplitudeRole,
        SpeedRole,
        PhaseRole,
        AlphaRole,
        TintRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    struct Symbol {
        QString icon;
        double x = 0, y = 0, size = 0, amplitude = 0, speed = 0, phase = 0, opacity = 0;
        QColor color;
    };

    static std::vector<Symbol> makeSymbols(int count);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return m_count; }
    // Only the first count counts: the symbols are made once.
    void setCount(int count);

signals:
    void countChanged();

private:
    int m_count = 0;
    bool m_made = false;
    std::vector<Symbol> m_symbols;
};

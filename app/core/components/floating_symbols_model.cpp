/*
 * Makes a fixed set of random-looking symbols and serves them as a flat list. setCount() fills the
 * list on its first call, inside a model reset, and later calls return at once. Icons and colours
 * go by index, while the place, size and motion values come from the seeded generator.
 */
#include "core/components/floating_symbols_model.h"

#include <cmath>
#include <random>

// A larger count only appends: the first symbols stay the same, because each one uses up a fixed
// number of draws.
std::vector<FloatingSymbolsModel::Symbol> FloatingSymbolsModel::makeSymbols(int count)
{
    static const char* const icons[14]
        = { "menu_book", "science", "functions", "calculate", "biotech", "school", "lightbulb", "rocket_launch",
              "psychology", "auto_awesome", "architecture", "straighten", "edit_note", "emoji_events" };
    static const QColor colors[4]
        = { QColor(0x1A, 0x3C, 0x8E), QColor(0x0F, 0x25, 0x57), QColor(0x4A, 0x66, 0xB8), QColor(0x2E, 0x6F, 0xE0) };
    std::mt19937 generator(7);
    // The generator yields whole numbers from 0 to 2^32 - 1, so dividing by 2^32 stays below 1.
    // The C++ standard fixes its sequence, which makes the values equal on each platform.
    auto draw = [&] { return double(generator()) / 4294967296.0; }; // uniform in [0, 1)
    std::vector<Symbol> symbols;
    for (int i = 0; i < count; ++i) {
        Symbol symbol;
        // Icon and colour wrap separately: symbol 14 has icon 0 again but colour 2, and the pairs
        // repeat only after 28 symbols.
        symbol.icon = QLatin1String(icons[i % 14]);
        // The order of the draws is part of the result; moving, adding or removing one changes the
        // symbols.
        symbol.x = draw();
        symbol.y = draw();
        // From 26 up to just under 58.
        symbol.size = 26 + 32 * draw();
        symbol.amplitude = 10 + 20 * draw();
        symbol.speed = 0.5 + 0.7 * draw();
        symbol.phase = 2 * M_PI * draw();
        symbol.opacity = 0.16 + 0.2 * draw();
        symbol.color = colors[i % 4];
        symbols.push_back(symbol);
    }
    return symbols;
}

void FloatingSymbolsModel::setCount(int count)
{
    if (m_made)
        return;
    // Set whatever the count is, so a first count of 0 leaves the list empty for good.
    m_made = true;
    beginResetModel();
    m_count = count;
    m_symbols = makeSymbols(count);
    endResetModel();
    emit countChanged();
}

int FloatingSymbolsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_symbols.size());
}

QVariant FloatingSymbolsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Symbol& symbol = m_symbols[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case IconRole:
        return symbol.icon;
    case OriginXRole:
        return symbol.x;
    case OriginYRole:
        return symbol.y;
    case IconSizeRole:
        return symbol.size;
    case AmplitudeRole:
        return symbol.amplitude;
    case SpeedRole:
        return symbol.speed;
    case PhaseRole:
        return symbol.phase;
    case AlphaRole:
        return symbol.opacity;
    case TintRole:
        return symbol.color;
    }
    return {};
}

QHash<int, QByteArray> FloatingSymbolsModel::roleNames() const
{
    return {
        { IconRole, "icon" },
        { OriginXRole, "originX" },
        { OriginYRole, "originY" },
        { IconSizeRole, "iconSize" },
        { AmplitudeRole, "amplitude" },
        { SpeedRole, "speed" },
        { PhaseRole, "phase" },
        { AlphaRole, "alpha" },
        { TintRole, "tint" },
    };
}

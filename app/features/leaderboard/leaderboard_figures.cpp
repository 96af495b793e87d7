#include "features/leaderboard/leaderboard_figures.h"

#include <cmath>

namespace LeaderboardFigures {

QString scoreText(double score)
{
    // score × 10 is rounded once by the multiplication. Only a product landing exactly on a half
    // can hide which side of the half the exact value lies, and the multiplication's own error,
    // which fma gives exactly, tells.
    const double tenths = score * 10;
    double rounded = std::round(tenths); // halves away from zero
    if (std::abs(tenths - std::trunc(tenths)) == 0.5) {
        const double error = std::fma(score, 10, -tenths); // exact value − product
        if (error != 0)
            rounded = error > 0 ? std::ceil(tenths) : std::floor(tenths);
    }
    // + 0.0 turns a negative zero into zero, so -0.04 reads "0.0".
    return QString::number(rounded / 10 + 0.0, 'f', 1);
}

QColor medalColor(qint64 rank)
{
    switch (rank) {
    case 1:
        return QColor(0xFF, 0xC9, 0x4A);
    case 2:
        return QColor(0xC0, 0xC0, 0xC0);
    case 3:
        return QColor(0xCD, 0x7F, 0x32);
    default:
        return {};
    }
}

} // namespace LeaderboardFigures

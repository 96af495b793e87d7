#pragma once

#include <QColor>
#include <QString>

// How a leaderboard row draws its score and its rank.
namespace LeaderboardFigures {

// The score's exact stored value to the nearest tenth, an exact tie away from zero: 95.25 reads
// "95.3" and 180 "180.0". The stored double is taken as the number it is, so 0.15 (stored a hair
// below) reads "0.1" and 0.05 (stored a hair above) "0.1".
QString scoreText(double score);

// Gold, silver and bronze for ranks 1 to 3; an invalid colour for any other rank.
QColor medalColor(qint64 rank);

} // namespace LeaderboardFigures

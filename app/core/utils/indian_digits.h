#pragma once

#include <QString>

// A whole number with the digit grouping Indian readers use: the last three digits, then pairs
// (1448500 → "14,48,500").
QString withIndianGrouping(qint64 number);

#pragma once

#include <QString>

// A hash of text that is the same on every run and every machine (32-bit FNV-1a over the UTF-8
// bytes). qHash is seeded per process and must never feed anything that has to repeat.
quint32 stableTextHash(const QString& text);

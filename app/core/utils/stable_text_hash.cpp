/*
 * Xors each UTF-8 byte in, then multiplies modulo 2^32; empty text yields the starting 2166136261.
 */
#include "core/utils/stable_text_hash.h"

quint32 stableTextHash(const QString& text)
{
    quint32 hash = 2166136261u;
    for (const char byte : text.toUtf8()) {
        hash ^= static_cast<quint8>(byte);
        hash *= 16777619u;
    }
    return hash;
}

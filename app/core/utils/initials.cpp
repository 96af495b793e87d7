#include "core/utils/initials.h"

namespace {

// The first character of each of the first `maxWords` words, as written.
QString wordStarts(const QString& name, int maxWords)
{
    // By hand rather than by a pattern: QChar::isSpace knows every Unicode space, \s does not.
    QString result;
    int words = 0;
    bool inWord = false;
    for (qsizetype i = 0; i < name.size() && words < maxWords; ++i) {
        const QChar c = name.at(i);
        if (c.isSpace()) {
            inWord = false;
            continue;
        }
        if (inWord)
            continue;
        inWord = true;
        ++words;
        result += c;
        // A character outside the basic plane takes two code units.
        if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate())
            result += name.at(i + 1);
    }
    return result;
}

} // namespace

QString initials(const QString& name, InitialsCase letterCase, const QString& blank)
{
    const QString result = wordStarts(name, 2);
    if (result.isEmpty())
        return blank;
    return letterCase == InitialsCase::Upper ? result.toUpper() : result;
}

QString initial(const QString& name, const QString& blank)
{
    const QString result = wordStarts(name, 1);
    return result.isEmpty() ? blank : result.toUpper();
}

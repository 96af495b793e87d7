#include "core/utils/initials.h"

QString initials(const QString& name, InitialsCase letterCase, const QString& blank)
{
    // By hand rather than by a pattern: QChar::isSpace knows every Unicode space, \s does not.
    QString result;
    int words = 0;
    bool inWord = false;
    for (qsizetype i = 0; i < name.size() && words < 2; ++i) {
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
    if (result.isEmpty())
        return blank;
    return letterCase == InitialsCase::Upper ? result.toUpper() : result;
}

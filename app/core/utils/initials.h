#pragma once

#include <QString>

enum class InitialsCase { AsWritten, Upper };

// The first character of each of the first two words of a name, words being runs of anything but
// white space (every Unicode space counts); `blank` when the name has no such character.
QString initials(const QString& name, InitialsCase letterCase, const QString& blank);

// The first character of the name's first word in upper case; `blank` when there is none.
QString initial(const QString& name, const QString& blank);

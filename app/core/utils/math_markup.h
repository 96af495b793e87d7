#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Sub- and superscripts in content texts: `_{…}` lowers its content, `^{…}` raises it, one group
// may hold another (e^{−E_{a}/RT}); `\_{` and `\^{` stand for the characters themselves. Anything
// not well formed (a brace never closed, a group nested deeper) stays as the characters written.
// The records keep the text as written; only presentation turns it into rich text.
class MathMarkup : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    // Whether the text may hold markup; a text without it is shown as plain text, untouched.
    static bool hasMarkup(const QString& text);
    // Rich text for a Qt Quick Text: every character of the text escaped, then the groups made
    // into <sub>/<sup>; white space and line breaks kept. A group inside a group, which Qt cannot
    // raise or lower twice, uses Unicode sub/superscript letters or else keeps its `_`/`^`.
    static QString toRichText(const QString& text);
    // The text as one reads it aloud or types it in a search: groups as `_x` / `^(x + 1)`.
    static QString toPlainText(const QString& text);
    // No brace left open or unmatched and no group nested deeper than one level.
    static bool isWellFormed(const QString& text);

    Q_INVOKABLE bool marked(const QString& text) const { return hasMarkup(text); }
    Q_INVOKABLE QString richText(const QString& text) const { return toRichText(text); }
    Q_INVOKABLE QString plainText(const QString& text) const { return toPlainText(text); }
};

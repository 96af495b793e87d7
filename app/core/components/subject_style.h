#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The fixed colour, icon and label of each subject id; any unknown id is navy with a book.
class SubjectStyle : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;

    static QColor colorOf(const QString& subjectId);
    static QString iconOf(const QString& subjectId);  // Material icon name
    static QString labelOf(const QString& subjectId); // first letter upper-cased

    Q_INVOKABLE QColor color(const QString& subjectId) const { return colorOf(subjectId); }
    Q_INVOKABLE QString icon(const QString& subjectId) const { return iconOf(subjectId); }
    Q_INVOKABLE QString label(const QString& subjectId) const { return labelOf(subjectId); }
    // Letters "A", "B", … for option indexes.
    Q_INVOKABLE QString optionLetter(int index) const { return QString(QChar(65 + index)); }
};

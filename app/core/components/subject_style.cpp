#include "subject_style.h"


QColor SubjectStyle::colorOf(const QString& subjectId)
{
    if (subjectId == QLatin1String("physics"))
        return QColor(0x2E, 0x6F, 0xE0);
    if (subjectId == QLatin1String("chemistry"))
        return QColor(0x2F, 0xAE, 0x73);
    if (subjectId == QLatin1String("maths"))
        return QColor(0xD1, 0x48, 0x1E);
    return QColor(0x1A, 0x3C, 0x8E);
}

QString SubjectStyle::iconOf(const QString& subjectId)
{
    if (subjectId == QLatin1String("physics"))
        return QStringLiteral("bolt");
    if (subjectId == QLatin1String("chemistry"))
        return QStringLiteral("science");
    if (subjectId == QLatin1String("maths"))
        return QStringLiteral("functions");
    return QStringLiteral("menu_book");
}

QString SubjectStyle::labelOf(const QString& subjectId)
{
    if (subjectId.isEmpty())
        return subjectId;
    return subjectId.left(1).toUpper() + subjectId.mid(1);
}

/*
 * Looks a subject id up in SubjectTable for its colour, icon and label, with a fallback for each
 * when find() returns null.
 */
#include "core/components/subject_style.h"

#include "data/models/subject_table.h"

QColor SubjectStyle::colorOf(const QString& subjectId)
{
    const SubjectEntry* subject = SubjectTable::find(subjectId);
    // fromRgb() ignores the alpha byte, so the colour is opaque.
    return QColor::fromRgb(QRgb(subject ? subject->rgb : SubjectTable::otherRgb));
}

QString SubjectStyle::iconOf(const QString& subjectId)
{
    const SubjectEntry* subject = SubjectTable::find(subjectId);
    return QString::fromLatin1(subject ? subject->icon : SubjectTable::otherIcon);
}

QString SubjectStyle::labelOf(const QString& subjectId)
{
    if (const SubjectEntry* subject = SubjectTable::find(subjectId))
        return subject->labelText();
    // An id outside the table reads as written, its first letter upper-cased.
    if (subjectId.isEmpty())
        return subjectId;
    // Only the first letter changes: "earthScience" gives "EarthScience".
    return subjectId.left(1).toUpper() + subjectId.mid(1);
}

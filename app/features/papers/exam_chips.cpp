/*
 * Builds the chip list, settles which chip is in force and filters exams by it.
 */
#include "features/papers/exam_chips.h"

#include <QCoreApplication>

namespace ExamChips {

QString all()
{
    return QCoreApplication::translate("PreviousPapers", "All");
}

QStringList of(const QStringList& exams)
{
    QStringList chips { all() };
    for (const QString& exam : exams) {
        // Exams A, B, A give the chips All, A, B; an exam equal to the "All" text adds no second
        // chip.
        if (!chips.contains(exam))
            chips.append(exam);
    }
    return chips;
}

QString selectedOf(const QString& chosen, const QStringList& chips)
{
    return chips.contains(chosen) ? chosen : all();
}

bool passes(const QString& exam, const QString& selected)
{
    return selected == all() || exam == selected;
}

} // namespace ExamChips

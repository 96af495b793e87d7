/*
 * Looks up the fixed subject table by id and translates its names on each call, so the table
 * itself can stay constexpr.
 */
#include "data/models/subject_table.h"

QString SubjectEntry::labelText() const
{
    return QCoreApplication::translate("Subject", label);
}

QString SubjectEntry::fullNameText() const
{
    return QCoreApplication::translate("Subject", fullName);
}

namespace SubjectTable {

int indexOf(const QString& id)
{
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (id == QLatin1String(all[i].id))
            return int(i);
    }
    return -1;
}

const SubjectEntry* find(const QString& id)
{
    const int index = indexOf(id);
    // The sign is tested before the cast, which would turn -1 into a huge index. The pointer leads
    // into the static table, so callers never free it.
    return index < 0 ? nullptr : &all[std::size_t(index)];
}

} // namespace SubjectTable

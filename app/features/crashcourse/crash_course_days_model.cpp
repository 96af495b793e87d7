/*
 * Shows the plan as a flat list and works out each row's done state from a separate list of day
 * numbers. setPlan() replaces both lists under a model reset, while setDoneDays() keeps the rows
 * and announces only those whose state flipped.
 */
#include "features/crashcourse/crash_course_days_model.h"

int CrashCourseDaysModel::rowCount(const QModelIndex& parent) const
{
    // Before the first setPlan() the plan is null, which counts as no rows.
    return parent.isValid() || !m_plan ? 0 : int(m_plan->size());
}

QVariant CrashCourseDaysModel::data(const QModelIndex& index, int role) const
{
    // Also guards the plan's dereference below: without a plan there are no rows, so no index
    // passes.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CrashCourseDay& day = (*m_plan)[std::size_t(index.row())];
    switch (role) {
    case DayRole:
        return int(day.day);
    case TitleRole:
        return day.title;
    case TasksRole:
        return day.tasks;
    case DoneRole:
        return isDone(index.row());
    default:
        return {};
    }
}

QHash<int, QByteArray> CrashCourseDaysModel::roleNames() const
{
    return {
        { DayRole, "day" },
        { TitleRole, "title" },
        { TasksRole, "tasks" },
        { DoneRole, "done" },
    };
}

void CrashCourseDaysModel::setPlan(SharedList<CrashCourseDay> plan, const QList<int>& doneDays)
{
    beginResetModel();
    m_plan = std::move(plan);
    m_doneDays = doneDays;
    endResetModel();
}

void CrashCourseDaysModel::setDoneDays(const QList<int>& doneDays)
{
    // Taken before m_doneDays is replaced, because isDone() reads it. Going from {1, 2} to {2, 3}
    // announces days 1 and 3 but not 2.
    std::vector<bool> before;
    for (int row = 0; row < rowCount(); ++row)
        before.push_back(isDone(row));
    m_doneDays = doneDays;
    for (int row = 0; row < rowCount(); ++row) {
        if (isDone(row) != before[std::size_t(row)])
            emit dataChanged(index(row), index(row), { DoneRole });
    }
}

bool CrashCourseDaysModel::isDone(int row) const
{
    // Days are known by number only, so entries that share one are done together.
    return m_doneDays.contains(int((*m_plan)[std::size_t(row)].day));
}

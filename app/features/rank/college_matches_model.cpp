/*
 * Serves cutoffs to a view in the order setMatches() received them. The list changes only as a
 * whole, by a model reset, and data() works out the display values from the stored entries on
 * request.
 */
#include "features/rank/college_matches_model.h"

int CollegeMatchesModel::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is one of its rows, and rows have no children.
    return parent.isValid() ? 0 : int(m_matches.size());
}

QVariant CollegeMatchesModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const CollegeCutoff& match = m_matches[size_t(index.row())];
    switch (role) {
    case InstituteRole:
        return match.institute;
    case InstituteTypeRole:
        return match.instituteType;
    case BranchRole:
        return match.branch;
    case ClosingRankTextRole:
        return QStringLiteral("~%1").arg(match.closingRank);
    case IitRole:
        // IITs stand apart from every other type at a glance.
        return match.instituteType == QLatin1String("IIT");
    }
    return {};
}

QHash<int, QByteArray> CollegeMatchesModel::roleNames() const
{
    return { { InstituteRole, "institute" }, { InstituteTypeRole, "instituteType" }, { BranchRole, "branch" },
        { ClosingRankTextRole, "closingRankText" }, { IitRole, "iit" } };
}

void CollegeMatchesModel::setMatches(std::vector<CollegeCutoff> matches)
{
    // The replacement must stay between these two calls, as views drop their old indexes and read
    // the rows anew.
    beginResetModel();
    m_matches = std::move(matches);
    endResetModel();
}

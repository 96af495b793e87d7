/*
 * Holds a fixed list of tabs and the index of the current one, which the view reads as a role on
 * each row. A choice goes out through choose as tabChosen and changes nothing here; the highlight
 * moves only when setCurrentTab is called.
 */
#include "features/home/shell_tabs_model.h"

ShellTabsModel::ShellTabsModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_tabs {
        { tr("Home"), QStringLiteral("home"), QStringLiteral("home") },
        { tr("Practice"), QStringLiteral("edit_note"), QStringLiteral("edit_note") },
        { tr("Tests"), QStringLiteral("assignment"), QStringLiteral("assignment") },
        { tr("Rank"), QStringLiteral("leaderboard"), QStringLiteral("leaderboard") },
        { tr("Profile"), QStringLiteral("person_outline"), QStringLiteral("person") },
    }
{
}

int ShellTabsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_tabs.size());
}

QVariant ShellTabsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Tab& tab = m_tabs[std::size_t(index.row())];
    switch (role) {
    case Qt::DisplayRole:
    case LabelRole:
        return tab.label;
    case IconNameRole:
        return tab.iconName;
    case SelectedIconNameRole:
        return tab.selectedIconName;
    case CurrentRole:
        return index.row() == m_currentTab;
    }
    return {};
}

QHash<int, QByteArray> ShellTabsModel::roleNames() const
{
    return { { LabelRole, "label" }, { IconNameRole, "iconName" }, { SelectedIconNameRole, "selectedIconName" },
        { CurrentRole, "current" } };
}

void ShellTabsModel::setCurrentTab(int tab)
{
    if (tab == m_currentTab)
        return;
    // Two rows change their look, the one left and the one entered: going from 0 to 3 redraws rows
    // 0 and 3, and only their CurrentRole. m_currentTab is updated before the signals because data
    // compares against it when the view reads back.
    const int previous = m_currentTab;
    m_currentTab = tab;
    for (int row : { previous, tab }) {
        if (row >= 0 && row < rowCount())
            emit dataChanged(index(row), index(row), { CurrentRole });
    }
    emit currentTabChanged();
}

void ShellTabsModel::choose(int row)
{
    if (row >= 0 && row < rowCount())
        emit tabChosen(row);
}

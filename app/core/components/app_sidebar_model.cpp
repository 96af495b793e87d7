/*
 * Builds the rows of the sidebar and turns a click on one into a signal. The common rows are built
 * once in the constructor; the admin rows are appended behind them or cut off again by
 * setIsAdmin(), so common row numbers do not shift. Each row carries its own action and the tab
 * that highlights it, which are separate values: choose() reads the first, isSelected() the
 * second. The model opens nothing itself; it emits tabChosen() or destinationChosen() and leaves
 * the selected tab as it is until setSelectedTab() is called.
 */
#include "core/components/app_sidebar_model.h"

#include "core/utils/initials.h"

// The size can be read here because m_entries is declared before m_commonCount and so is
// initialised first; swapping the two declarations would break this.
AppSidebarModel::AppSidebarModel(QObject* parent)
    : QAbstractListModel(parent)
    , m_entries(commonEntries())
    , m_commonCount(int(m_entries.size()))
{
}

std::vector<AppSidebarModel::Entry> AppSidebarModel::commonEntries()
{
    using D = SidebarDestination;
    auto section = [](const QString& label) { return Entry { Kind::Section, label, {}, {}, -1, D::None, -1 }; };
    // The index serves both as the action and as selectedWhen, so a tab row is highlighted by its
    // own tab. An empty selectedIcon falls back to the normal icon.
    auto tab = [](const QString& label, const QString& icon, const QString& selectedIcon, int index) {
        return Entry { Kind::Item, label, icon, selectedIcon.isEmpty() ? icon : selectedIcon, index, D::None, index };
    };
    // A tab of -1 is what makes choose() take the destination branch. Without selectedWhen the row
    // is never drawn selected.
    auto destination = [](D::Value value, const QString& icon, int selectedWhen = -1) {
        return Entry { Kind::Item, D::title(value), icon, icon, -1, value, selectedWhen };
    };
    return {
        section(tr("MAIN")),
        tab(tr("Dashboard"), QStringLiteral("space_dashboard"), QStringLiteral("dashboard"), 0),
        tab(tr("Practice"), QStringLiteral("edit_note"), {}, 1),
        tab(tr("Tests"), QStringLiteral("assignment"), {}, 2),
        // Drawn selected with the Rank tab, but opens the predictor as its own page.
        destination(D::RankPredictor, QStringLiteral("leaderboard"), 3),
        destination(D::CollegePredictor, QStringLiteral("school")),
        tab(tr("Profile"), QStringLiteral("person_outline"), QStringLiteral("person"), 4),
        section(tr("PREPARE")),
        destination(D::DailyPractice, QStringLiteral("today")),
        destination(D::StudyMaterial, QStringLiteral("menu_book")),
        destination(D::FormulaBank, QStringLiteral("functions")),
        destination(D::PreviousPapers, QStringLiteral("history")),
        destination(D::CrashCourse, QStringLiteral("bolt")),
        section(tr("DISCOVER")),
        destination(D::Leaderboard, QStringLiteral("emoji_events")),
        destination(D::News, QStringLiteral("newspaper")),
        destination(D::OtherExams, QStringLiteral("school")),
        section(tr("REVISE")),
        destination(D::ErrorLog, QStringLiteral("error_outline")),
        destination(D::Bookmarks, QStringLiteral("bookmark")),
    };
}

std::vector<AppSidebarModel::Entry> AppSidebarModel::adminEntries()
{
    using D = SidebarDestination;
    return {
        Entry { Kind::Section, tr("ADMIN"), {}, {}, -1, D::None, -1 },
        Entry { Kind::Item, D::title(D::RegisteredUsers), QStringLiteral("admin_panel_settings"),
            QStringLiteral("admin_panel_settings"), -1, D::RegisteredUsers, -1 },
    };
}

int AppSidebarModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant AppSidebarModel::data(const QModelIndex& index, int role) const
{
    // Refuses indexes that are invalid, out of range, from another model or below a parent, so the
    // row can index the vector directly.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = m_entries[std::size_t(index.row())];
    switch (role) {
    case KindRole:
        return int(entry.kind);
    case Qt::DisplayRole:
    case LabelRole:
        return entry.label;
    case IconRole:
        return entry.icon;
    case SelectedIconRole:
        return entry.selectedIcon;
    case TabRole:
        return entry.tab;
    case DestinationRole:
        return int(entry.destination);
    case SelectedRole:
        return isSelected(entry);
    }
    return {};
}

QHash<int, QByteArray> AppSidebarModel::roleNames() const
{
    return {
        { KindRole, "kind" },
        { LabelRole, "label" },
        { IconRole, "icon" },
        { SelectedIconRole, "selectedIcon" },
        { TabRole, "tab" },
        { DestinationRole, "destination" },
        { SelectedRole, "selected" },
    };
}

// Rows outside the list and section captions are ignored without a signal.
void AppSidebarModel::choose(int row)
{
    if (row < 0 || row >= rowCount())
        return;
    const Entry& entry = m_entries[std::size_t(row)];
    if (entry.kind == Kind::Section)
        return;
    if (entry.tab >= 0)
        emit tabChosen(entry.tab);
    else
        emit destinationChosen(entry.destination);
}

// Announces a changed highlight only for rows tied to this tab. The check for selectedWhen >= 0
// keeps a tab of -1 from matching the rows that are never selected.
void AppSidebarModel::notifySelectionOf(int tab)
{
    for (std::size_t row = 0; row < m_entries.size(); ++row) {
        if (m_entries[row].selectedWhen >= 0 && m_entries[row].selectedWhen == tab) {
            const QModelIndex changed = index(int(row));
            emit dataChanged(changed, changed, { SelectedRole });
        }
    }
}

void AppSidebarModel::setSelectedTab(int tab)
{
    if (tab == m_selectedTab)
        return;
    const int previous = m_selectedTab;
    // Stored before the notifications, because views read SelectedRole again as soon as
    // dataChanged arrives. Going from tab 0 to 3 refreshes the Dashboard row, now unselected, and
    // the rank predictor row, now selected.
    m_selectedTab = tab;
    notifySelectionOf(previous);
    notifySelectionOf(tab);
    emit selectedTabChanged();
}

void AppSidebarModel::setIsAdmin(bool admin)
{
    if (admin == m_isAdmin)
        return;
    m_isAdmin = admin;
    // The flag alone decides, whatever the role says.
    const std::vector<Entry> extra = adminEntries();
    // With 20 common rows and 2 admin rows, first is 20 and last is 21. Views need this range
    // before the vector changes, so the begin and end calls must enclose the insert or resize.
    const int first = m_commonCount;
    const int last = first + int(extra.size()) - 1;
    if (admin) {
        beginInsertRows({}, first, last);
        m_entries.insert(m_entries.end(), extra.begin(), extra.end());
        endInsertRows();
    } else {
        beginRemoveRows({}, first, last);
        m_entries.resize(std::size_t(first));
        endRemoveRows();
    }
    emit isAdminChanged();
}

void AppSidebarModel::setDisplayName(const QString& name)
{
    if (name == m_displayName)
        return;
    // Taken before the name changes, so that initialsChanged is emitted only for a real
    // difference: "Ann Bell" to "Amy Boyd" changes the name but keeps "AB".
    const QString before = initials();
    m_displayName = name;
    emit displayNameChanged();
    if (initials() != before)
        emit initialsChanged();
}

QString AppSidebarModel::initialsOf(const QString& displayName)
{
    // The leading :: is needed, since the member initials() would otherwise hide the free
    // function.
    return ::initials(displayName, InitialsCase::AsWritten, QStringLiteral("S"));
}

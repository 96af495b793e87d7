#include "core/components/app_sidebar_model.h"

#include "core/utils/initials.h"

#include <QMetaEnum>
#include <algorithm>
#include <optional>

QString SidebarDestination::name(Value value)
{
    return QString::fromLatin1(QMetaEnum::fromType<Value>().valueToKey(value));
}

void AppSidebarModel::setSelectedTab(int tab)
{
    if (tab == m_selectedTab)
        return;
    m_selectedTab = tab;
    emit changed();
}

void AppSidebarModel::setIsAdmin(bool admin)
{
    if (admin == m_isAdmin)
        return;
    m_isAdmin = admin;
    emit changed();
}

void AppSidebarModel::setDisplayName(const QString& name)
{
    if (name == m_displayName)
        return;
    m_displayName = name;
    emit changed();
}

QString AppSidebarModel::initialsOf(const QString& displayName)
{
    return ::initials(displayName, InitialsCase::AsWritten, QStringLiteral("S"));
}

QVariantList AppSidebarModel::entriesFor(int selectedTab, bool isAdmin)
{
    QVariantList entries;
    auto section = [&](const QString& label) {
        entries.append(QVariantMap { { QStringLiteral("kind"), QStringLiteral("section") }, { QStringLiteral("label"), label } });
    };
    // selectedWhen: the tab that draws the entry selected, -1 for never.
    auto item = [&](const QString& label, const QString& icon, const QString& selectedIcon, int tab,
                    std::optional<SidebarDestination::Value> destination, int selectedWhen) {
        entries.append(QVariantMap {
            { QStringLiteral("kind"), QStringLiteral("item") },
            { QStringLiteral("label"), label },
            { QStringLiteral("icon"), icon },
            { QStringLiteral("selectedIcon"), selectedIcon.isEmpty() ? icon : selectedIcon },
            { QStringLiteral("tab"), tab },
            { QStringLiteral("destination"), destination ? SidebarDestination::name(*destination) : QString() },
            { QStringLiteral("selected"), selectedWhen >= 0 && selectedWhen == selectedTab },
        });
    };
    using D = SidebarDestination;
    section(QStringLiteral("MAIN"));
    item(QStringLiteral("Dashboard"), QStringLiteral("space_dashboard"), QStringLiteral("dashboard"), 0, {}, 0);
    item(QStringLiteral("Practice"), QStringLiteral("edit_note"), {}, 1, {}, 1);
    item(QStringLiteral("Tests"), QStringLiteral("assignment"), {}, 2, {}, 2);
    // Drawn selected with the Rank tab, but opens the predictor as its own page.
    item(QStringLiteral("Rank Predictor"), QStringLiteral("leaderboard"), {}, -1, D::rankPredictor, 3);
    item(QStringLiteral("College Predictor"), QStringLiteral("school"), {}, -1, D::collegePredictor, -1);
    item(QStringLiteral("Profile"), QStringLiteral("person_outline"), QStringLiteral("person"), 4, {}, 4);
    section(QStringLiteral("PREPARE"));
    item(QStringLiteral("Daily Auto Practice"), QStringLiteral("today"), {}, -1, D::dailyPractice, -1);
    item(QStringLiteral("Study Material"), QStringLiteral("menu_book"), {}, -1, D::studyMaterial, -1);
    item(QStringLiteral("Formula Bank"), QStringLiteral("functions"), {}, -1, D::formulaBank, -1);
    item(QStringLiteral("Previous Papers"), QStringLiteral("history"), {}, -1, D::previousPapers, -1);
    item(QStringLiteral("40-Day Crash Course"), QStringLiteral("bolt"), {}, -1, D::crashCourse, -1);
    section(QStringLiteral("DISCOVER"));
    item(QStringLiteral("Monthly Leaderboard"), QStringLiteral("emoji_events"), {}, -1, D::leaderboard, -1);
    item(QStringLiteral("Current Affairs"), QStringLiteral("newspaper"), {}, -1, D::news, -1);
    item(QStringLiteral("Other Exams"), QStringLiteral("school"), {}, -1, D::otherExams, -1);
    section(QStringLiteral("REVISE"));
    item(QStringLiteral("Error Log"), QStringLiteral("error_outline"), {}, -1, D::errorLog, -1);
    item(QStringLiteral("Bookmarked Questions"), QStringLiteral("bookmark"), {}, -1, D::bookmarks, -1);
    // The flag alone decides, whatever the role says.
    if (isAdmin) {
        section(QStringLiteral("ADMIN"));
        item(QStringLiteral("Registered Students"), QStringLiteral("admin_panel_settings"), {}, -1, D::registeredUsers, -1);
    }
    return entries;
}

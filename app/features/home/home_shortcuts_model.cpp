/*
 * Serves one fixed list of shortcuts, picked by group, to a QML view. The list is built whole by
 * shortcutsOf and replaced in a model reset when the group changes; data then reads single fields
 * out of it. Whether a row is locked is not stored but worked out on every read from the auth
 * provider, so a change there needs only a redraw of that role. Opening a row pushes its page on
 * the shared navigation and does not look at the lock.
 */
#include "features/home/home_shortcuts_model.h"

#include "core/di/service_locator.h"
#include "core/providers/auth_provider.h"
#include "core/theme/app_theme.h"

#include <QUrl>

namespace {

const QColor blue(0x2E, 0x6F, 0xE0);
const QColor redOrange(0xD1, 0x48, 0x1E);
const QColor practiceGreen(0x2F, 0xAE, 0x73);

} // namespace

HomeShortcutsModel::HomeShortcutsModel(QObject* parent)
    : HomeShortcutsModel(*AuthProvider::instance(), ServiceLocator::paths().assetRoot, parent)
{
}

// m_group is declared before m_shortcuts, so its default, Features, is already set when
// shortcutsOf(m_group) runs in the initializer list. Reordering those two members would break
// this.
HomeShortcutsModel::HomeShortcutsModel(AuthProvider& auth, QString assetRoot, QObject* parent)
    : QAbstractListModel(parent)
    , m_auth(&auth)
    , m_assetRoot(std::move(assetRoot))
    , m_shortcuts(shortcutsOf(m_group))
{
    connect(&auth, &AuthProvider::disabledFeaturesChanged, this, [this] {
        // With no rows there is no valid first or last index to announce, so the signal is sent
        // only when the list has entries.
        if (!m_shortcuts.empty())
            emit dataChanged(index(0), index(rowCount() - 1), { LockedRole });
    });
}

// Entries are filled by position in the order the Shortcut struct declares its fields: id, title,
// subtitle, iconName, accent, badge, picture, featureKey, page. Each {} leaves a field empty, so a
// field added or moved in the struct means going through every entry here.
std::vector<HomeShortcutsModel::Shortcut> HomeShortcutsModel::shortcutsOf(Group group)
{
    using N = Navigation;
    switch (group) {
    case Showcase:
        return {
            { QStringLiteral("dailyAuto"), tr("Daily & Weekly Auto"), tr("Fresh questions every day & week"), {}, {},
                {}, QStringLiteral("daily_auto_card.jpg"), {}, N::DailyPractice },
            { QStringLiteral("officialPapers"), tr("Official Papers"), tr("2022–2026 solved JEE PDFs"), {}, {}, {},
                QStringLiteral("papers_card.jpg"), {}, N::PreviousPapers },
            { QStringLiteral("rankCollege"), tr("Rank & College AI"), tr("Instant percentile & IIT/NIT guide"), {}, {},
                {}, QStringLiteral("predictors_card.jpg"), {}, N::RankPredictor },
            { QStringLiteral("mockSeries"), tr("Full Mock Series"), tr("13 timed JEE Main & Adv tests"), {}, {}, {},
                QStringLiteral("hero_banner.jpg"), {}, N::MockTests },
        };
    case QuickStart:
        return {
            { QStringLiteral("dailyQuiz"), tr("Daily Quiz"), {}, QStringLiteral("today"), AppTheme::green(), {}, {}, {},
                N::DailyPractice },
            { QStringLiteral("notes"), tr("Notes"), {}, QStringLiteral("menu_book"), blue, {}, {}, {}, N::StudyHome },
            { QStringLiteral("crashCourse"), tr("Crash course"), {}, QStringLiteral("bolt"), AppTheme::orange(), {}, {},
                {}, N::CrashCourse },
            { QStringLiteral("formulas"), tr("Formulas"), {}, QStringLiteral("functions"), redOrange, {}, {}, {},
                N::FormulaBank },
        };
    // Only this group sets feature keys, on four entries; rows of the other two groups therefore
    // never read as locked.
    case Features:
        return {
            { QStringLiteral("studyMaterial"), tr("Study Material"), {}, QStringLiteral("menu_book"), blue, {}, {}, {},
                N::StudyHome },
            { QStringLiteral("formulaBank"), tr("Formula Bank"), {}, QStringLiteral("functions"), redOrange, {}, {}, {},
                N::FormulaBank },
            { QStringLiteral("chapterPractice"), tr("Chapter-wise Practice"), {}, QStringLiteral("quiz"), practiceGreen,
                {}, {}, {}, N::ChapterPractice },
            { QStringLiteral("mockTests"), tr("Mock Tests"), {}, QStringLiteral("timer"), AppTheme::navy(), tr("FREE"),
                {}, QStringLiteral("mock_tests"), N::MockTests },
            { QStringLiteral("previousPapers"), tr("Previous Papers"), {}, QStringLiteral("history_edu"),
                AppTheme::orange(), tr("JEE Pattern"), {}, QStringLiteral("previous_papers"), N::PreviousPapers },
            { QStringLiteral("dailyAutoPractice"), tr("Daily Auto Practice"), {}, QStringLiteral("today"),
                AppTheme::green(), tr("AUTO"), {}, {}, N::DailyPractice },
            { QStringLiteral("weeklyTest"), tr("Weekly Test"), {}, QStringLiteral("event_repeat"), AppTheme::amber(),
                tr("AUTO"), {}, QStringLiteral("weekly_tests"), N::WeeklyTests },
            { QStringLiteral("crashCourse"), tr("40-Day Crash Course"), {}, QStringLiteral("bolt"), AppTheme::red(), {},
                {}, QStringLiteral("crash_course"), N::CrashCourse },
            { QStringLiteral("leaderboard"), tr("Monthly Leaderboard"), {}, QStringLiteral("leaderboard"),
                AppTheme::green(), {}, {}, {}, N::Leaderboard },
            { QStringLiteral("otherExams"), tr("Other Exams"), {}, QStringLiteral("school"), AppTheme::amber(), {}, {},
                {}, N::OtherExams },
        };
    }
    // Reached only by a value outside the enum, which yields an empty list.
    return {};
}

void HomeShortcutsModel::setGroup(Group group)
{
    if (group == m_group)
        return;
    // The groups differ in length, 10 rows for Features against 4 for the others, so the list is
    // swapped between the reset calls, and groupChanged follows once the new rows can be read.
    beginResetModel();
    m_group = group;
    m_shortcuts = shortcutsOf(group);
    endResetModel();
    emit groupChanged();
}

int HomeShortcutsModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shortcuts.size());
}

QVariant HomeShortcutsModel::data(const QModelIndex& index, int role) const
{
    // Rejects invalid, foreign and out-of-range indexes, since the vector access below does no
    // check of its own.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Shortcut& shortcut = m_shortcuts[std::size_t(index.row())];
    switch (role) {
    case ShortcutIdRole:
        return shortcut.id;
    case TitleRole:
        return shortcut.title;
    case SubtitleRole:
        return shortcut.subtitle;
    case IconNameRole:
        return shortcut.iconName;
    case AccentRole:
        return shortcut.accent;
    case BadgeRole:
        return shortcut.badge;
    case PictureRole:
        // Without a picture the URL stays empty; joining anyway would point at the images folder
        // itself.
        return shortcut.picture.isEmpty()
            ? QUrl()
            : QUrl::fromLocalFile(m_assetRoot + QStringLiteral("/assets/images/") + shortcut.picture);
    case LockedRole:
        // An empty key gives false before the provider is asked, and a provider already destroyed
        // makes m_auth null, which reads as not locked.
        return !shortcut.featureKey.isEmpty() && m_auth && m_auth->isFeatureDisabled(shortcut.featureKey);
    default:
        return {};
    }
}

QHash<int, QByteArray> HomeShortcutsModel::roleNames() const
{
    return {
        { ShortcutIdRole, "shortcutId" },
        { TitleRole, "title" },
        { SubtitleRole, "subtitle" },
        { IconNameRole, "iconName" },
        { AccentRole, "accent" },
        { BadgeRole, "badge" },
        { PictureRole, "picture" },
        { LockedRole, "locked" },
    };
}

void HomeShortcutsModel::open(int row) const
{
    if (row >= 0 && row < rowCount())
        Navigation::instance()->push(m_shortcuts[std::size_t(row)].page);
}

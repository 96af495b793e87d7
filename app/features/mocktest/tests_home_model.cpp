/*
 * Serves a fixed set of cards to a QML list and opens the page behind a chosen one. The entries
 * are built once in the constructor; only two things vary afterwards, the locks, read from the
 * auth provider, and the attempt count, read from the progress provider. Neither is cached here:
 * data() asks the provider at each call, and the provider's change signal makes the view ask
 * again. A chosen card comes back through open() as a row number.
 */
#include "features/mocktest/tests_home_model.h"

#include "core/navigation/navigation.h"
#include "core/providers/auth_provider.h"
#include "core/providers/user_progress_provider.h"
#include "core/theme/app_theme.h"
#include "features/mocktest/test_texts.h"

TestsHomeModel::TestsHomeModel(QObject* parent)
    : TestsHomeModel(*AuthProvider::instance(), *UserProgressProvider::instance(), parent)
{
}

// The entries must follow the order of Card, since the history row is found by its enum value:
// TestHistory is 4 and its entry is the fifth. A card added to one needs the same place in the
// other.
TestsHomeModel::TestsHomeModel(AuthProvider& auth, UserProgressProvider& progress, QObject* parent)
    : QAbstractListModel(parent)
    , m_auth(&auth)
    , m_progress(&progress)
    , m_entries {
        { Card::DailyPractice, QStringLiteral("dailyPractice"), tr("Daily Auto Practice"), QStringLiteral("today"),
            AppTheme::green(), {} },
        { Card::MockTests, QStringLiteral("mockTests"), tr("Mock Tests"), QStringLiteral("timer"), AppTheme::navy(),
            QStringLiteral("mock_tests") },
        { Card::WeeklyTest, QStringLiteral("weeklyTest"), tr("Weekly Test"), QStringLiteral("event_repeat"),
            AppTheme::amber(), QStringLiteral("weekly_tests") },
        { Card::PracticePapers, QStringLiteral("practicePapers"), tr("Practice Papers"), QStringLiteral("history_edu"),
            AppTheme::orange(), QStringLiteral("previous_papers") },
        { Card::TestHistory, QStringLiteral("testHistory"), tr("My Test History"), QStringLiteral("fact_check"),
            AppTheme::green(), {} },
    }
{
    // The signal doesn't say which card is affected, so the whole range is announced, but just for
    // the lock role.
    connect(&auth, &AuthProvider::disabledFeaturesChanged, this,
        [this] { emit dataChanged(index(0), index(rowCount() - 1), { LockedRole }); });
    // The count appears in one subtitle, so one row is refreshed.
    connect(&progress, &UserProgressProvider::testResultCountChanged, this, [this] {
        const QModelIndex history = index(int(Card::TestHistory));
        emit dataChanged(history, history, { SubtitleRole });
    });
}

int TestsHomeModel::rowCount(const QModelIndex& parent) const
{
    // A flat list has no children, so a valid parent yields 0.
    return parent.isValid() ? 0 : int(m_entries.size());
}

QString TestsHomeModel::subtitleOf(const Entry& entry) const
{
    // Without a default label, compilers can warn when a new Card has no case here.
    switch (entry.card) {
    case Card::DailyPractice:
        return tr("15 fresh auto-prepared questions every day + instant mix");
    case Card::MockTests:
        return tr("Full-syllabus tests in the actual JEE pattern");
    case Card::WeeklyTest:
        return tr("Auto-prepared weekly test every Monday + 24-week archive");
    case Card::PracticePapers:
        return tr("JEE Main & Advanced pattern — original practice sets");
    case Card::TestHistory:
        return TestTexts::attemptsSoFar(m_progress ? m_progress->testResultCount() : 0);
    }
    return {};
}

QVariant TestsHomeModel::data(const QModelIndex& index, int role) const
{
    // Rejects an invalid or out-of-range index before its row is used on the vector.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Entry& entry = m_entries[std::size_t(index.row())];
    switch (role) {
    case CardIdRole:
        return entry.cardId;
    case TitleRole:
        return entry.title;
    case SubtitleRole:
        return subtitleOf(entry);
    case IconNameRole:
        return entry.iconName;
    case AccentRole:
        return entry.accent;
    case LockedRole:
        // The empty key is tested first, so such a card is never looked up. A destroyed provider
        // leaves the QPointer null and the card unlocked.
        return !entry.featureKey.isEmpty() && m_auth && m_auth->isFeatureDisabled(entry.featureKey);
    default:
        return {};
    }
}

QHash<int, QByteArray> TestsHomeModel::roleNames() const
{
    return {
        { CardIdRole, "cardId" },
        { TitleRole, "title" },
        { SubtitleRole, "subtitle" },
        { IconNameRole, "iconName" },
        { AccentRole, "accent" },
        { LockedRole, "locked" },
    };
}

void TestsHomeModel::open(int row) const
{
    // QML can pass any number, so the row is checked before it reaches the vector.
    if (row < 0 || row >= rowCount())
        return;
    Navigation* navigation = Navigation::instance();
    switch (m_entries[std::size_t(row)].card) {
    case Card::DailyPractice:
        navigation->push(Navigation::DailyPractice);
        return;
    case Card::MockTests:
        navigation->push(Navigation::MockTests);
        return;
    case Card::WeeklyTest:
        navigation->push(Navigation::WeeklyTests);
        return;
    case Card::PracticePapers:
        navigation->openDestination(SidebarDestination::PreviousPapers);
        return;
    case Card::TestHistory:
        navigation->push(Navigation::TestHistory);
        return;
    }
}

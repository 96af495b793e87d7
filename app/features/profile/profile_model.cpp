/*
 * Presents the learner's progress and the application's details as ready-made texts for the
 * profile page. Nothing is cached: each getter reads the provider or the application anew, and the
 * constructor passes their change signals on so that bindings read again. The only write is the
 * display name, which goes to the provider and comes back through its signal.
 */
#include "features/profile/profile_model.h"

#include "app_settings.h"
#include "core/providers/user_progress_provider.h"
#include "core/utils/detached_task.h"
#include "core/utils/initials.h"

#include <QCoreApplication>

ProfileModel::ProfileModel(QObject* parent)
    : ProfileModel(*UserProgressProvider::instance(), parent)
{
}

ProfileModel::ProfileModel(UserProgressProvider& progress, QObject* parent)
    : QObject(parent)
    , m_progress(progress)
{
    // The avatar letter is derived from the display name, so one provider signal has to raise two
    // here.
    connect(&m_progress, &UserProgressProvider::displayNameChanged, this, &ProfileModel::displayNameChanged);
    connect(&m_progress, &UserProgressProvider::displayNameChanged, this, &ProfileModel::avatarInitialChanged);
    connect(&m_progress, &UserProgressProvider::streakDaysChanged, this, &ProfileModel::streakValueChanged);
    connect(&m_progress, &UserProgressProvider::testResultCountChanged, this, &ProfileModel::attemptsValueChanged);
    connect(&m_progress, &UserProgressProvider::bookmarkedQuestionIdsChanged, this, &ProfileModel::bookmarkCountChanged);
    // instance() is null when no application object exists; the version line then simply gets no
    // updates.
    if (QCoreApplication* app = QCoreApplication::instance())
        connect(app, &QCoreApplication::applicationVersionChanged, this, &ProfileModel::versionLineChanged);
}

QString ProfileModel::displayName() const
{
    return m_progress.displayName();
}

QString ProfileModel::avatarInitial() const
{
    return initialOf(m_progress.displayName());
}

QString ProfileModel::streakValue() const
{
    return daysText(m_progress.streakDays());
}

QString ProfileModel::attemptsValue() const
{
    return attemptsText(m_progress.testResultCount());
}

int ProfileModel::bookmarkCount() const
{
    // The count is taken from the id list itself, so it cannot drift from the bookmarks.
    return int(m_progress.bookmarkedQuestionIds().size());
}

QString ProfileModel::websiteLine() const
{
    return tr("Website: %1").arg(QString::fromUtf8(AppSettings::website));
}

QString ProfileModel::versionLine() const
{
    return versionLineOf(QCoreApplication::applicationVersion());
}

// Takes the text by value, since the coroutine may still be running when the caller's string is
// gone.
QCoro::Task<void> ProfileModel::saveName(QString text)
{
    // Surrounding spaces are dropped, and a name of spaces alone leaves the stored one untouched.
    const QString name = text.trimmed();
    if (name.isEmpty())
        co_return;
    // GCC 12: keep the task in a variable before co_await-ing it.
    QCoro::Task<void> saving = m_progress.setDisplayName(name);
    // No member is used after this wait, so the model need not be checked for being alive.
    co_await std::move(saving);
}

void ProfileModel::runSaveName(const QString& text)
{
    // QML has nothing to await here, so the save runs detached.
    runDetached(saveName(text), "Saving the display name");
}

QString ProfileModel::initialOf(const QString& displayName)
{
    return initial(displayName, QStringLiteral("A"));
}

QString ProfileModel::daysText(int days)
{
    return tr("%1 days").arg(days);
}

QString ProfileModel::attemptsText(int attempts)
{
    return tr("%1 attempts").arg(attempts);
}

// Splits the version at its first plus sign: "1.4.0+27" becomes "Version 1.4.0 (27)", and "1.4.0"
// stays "Version 1.4.0".
QString ProfileModel::versionLineOf(const QString& applicationVersion)
{
    // An unset version shows an ellipsis until applicationVersionChanged brings the real one.
    if (applicationVersion.isEmpty())
        return tr("Version \u2026");
    const qsizetype plus = applicationVersion.indexOf(QLatin1Char('+'));
    // Without a build number there is nothing to put in the brackets.
    if (plus < 0)
        return tr("Version %1").arg(applicationVersion);
    // mid(plus + 1) skips the plus sign itself and keeps any later one, so "1.0+a+b" gives
    // "Version 1.0 (a+b)".
    return tr("Version %1 (%2)").arg(applicationVersion.left(plus), applicationVersion.mid(plus + 1));
}

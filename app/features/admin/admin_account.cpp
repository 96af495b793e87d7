#include "admin_account.h"

#include "core/theme/app_theme.h"
#include "core/utils/failure_text.h"
#include "core/utils/initials.h"
#include "data/models/auth_api_exception.h"

#include <QLocale>
#include <QVariantMap>

namespace AdminTexts {

const std::vector<RoleChoice>& roles()
{
    static const std::vector<RoleChoice> known = {
        { QStringLiteral("student"), QStringLiteral("Student"), QStringLiteral("No admin access") },
        { QStringLiteral("admin"), QStringLiteral("Admin"),
            QStringLiteral("View registered students, reset passwords, verify accounts") },
        { QStringLiteral("superadmin"), QStringLiteral("Superadmin"),
            QStringLiteral("Everything admin can, plus feature toggles and role changes") },
    };
    return known;
}

QString roleLabel(const QString& role)
{
    for (const RoleChoice& choice : roles()) {
        if (choice.value == role)
            return choice.label;
    }
    return role;
}

QString initials(const QString& displayName)
{
    return ::initials(displayName, InitialsCase::Upper, QStringLiteral("?"));
}

QString createdText(const QDateTime& createdAt)
{
    if (!createdAt.isValid())
        return {};
    static const QLocale english(QLocale::English, QLocale::UnitedStates);
    return english.toString(createdAt.toLocalTime(), QStringLiteral("d MMM yyyy, h:mm AP"));
}

QString errorLine(const std::exception& error)
{
    const QString text = failureText(error);
    return text.trimmed().isEmpty() ? AuthApiException::somethingWentWrong() : text;
}

} // namespace AdminTexts

AdminAccount::AdminAccount(RegisteredUser user)
    : m_user(std::move(user))
{
}

QColor AdminAccount::avatarColor() const
{
    return m_user.isAdmin ? AppTheme::orange() : AppTheme::navy();
}

QString AdminAccount::roleTag() const
{
    if (m_user.role == QLatin1String("superadmin"))
        return QStringLiteral("SUPERADMIN");
    if (m_user.role == QLatin1String("admin"))
        return QStringLiteral("ADMIN");
    return {};
}

QColor AdminAccount::roleTagColor() const
{
    return AppTheme::orange();
}

QVariantList AdminAccount::tags() const
{
    const auto tag = [](const QString& text, const QColor& color) {
        return QVariantMap { { QStringLiteral("text"), text }, { QStringLiteral("color"), color } };
    };
    QVariantList result;
    result << (m_user.isVerified ? tag(QStringLiteral("Verified"), AppTheme::green())
                                 : tag(QStringLiteral("Unverified"), AppTheme::amber()));
    if (!m_user.disabledFeatures.isEmpty())
        result << tag(QStringLiteral("%1 disabled").arg(m_user.disabledFeatures.size()), AppTheme::red());
    return result;
}

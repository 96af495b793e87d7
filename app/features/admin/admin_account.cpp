/*
 * Supplies the words, colours and tags that present a registered account. The AdminTexts functions
 * hold the wording, and AdminAccount applies them to its stored user record. Nothing here changes
 * the account; the values are worked out from the record at each call.
 */
#include "features/admin/admin_account.h"

#include "core/theme/app_theme.h"
#include "core/utils/failure_text.h"
#include "core/utils/initials.h"
#include "data/models/auth_api_exception.h"

#include <QCoreApplication>
#include <QLocale>
#include <QVariantMap>

namespace AdminTexts {

const std::vector<RoleChoice>& roles()
{
    // Built at the first call and kept for the whole run, so references to it stay valid, and the
    // translations are those in force at that moment.
    static const std::vector<RoleChoice> known = {
        { AccountRole::Student, QCoreApplication::translate("AdminTexts", "Student"),
            QCoreApplication::translate("AdminTexts", "No admin access") },
        { AccountRole::Admin, QCoreApplication::translate("AdminTexts", "Admin"),
            QCoreApplication::translate("AdminTexts", "View registered students, reset passwords, verify accounts") },
        { AccountRole::Superadmin, QCoreApplication::translate("AdminTexts", "Superadmin"),
            QCoreApplication::translate("AdminTexts", "Everything admin can, plus feature toggles and role changes") },
    };
    return known;
}

QString roleLabel(const QString& wireRole)
{
    const AccountRole::Role role = AccountRole::fromWire(wireRole);
    for (const RoleChoice& choice : roles()) {
        if (choice.role == role)
            return choice.label;
    }
    // Other has no entry in roles(), so an unknown name such as "moderator" is shown as received.
    return wireRole;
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
    // The conversion can move the date: 23:30 UTC on 5 March reads "6 Mar" and "12:30 AM" in a
    // zone one hour ahead.
    return english.toString(createdAt.toLocalTime(), QStringLiteral("d MMM yyyy, h:mm AP"));
}

QString errorLine(const std::exception& error)
{
    const QString text = failureText(error);
    // Trimming serves the blank test only; other text is returned with its spacing.
    return text.trimmed().isEmpty() ? AuthApiException::somethingWentWrong() : text;
}

} // namespace AdminTexts

AdminAccount::AdminAccount(RegisteredUser user)
    : m_user(std::move(user))
{
}

QColor AdminAccount::avatarColor() const
{
    // The colour follows the record's isAdmin flag, whereas roleTag goes by the role name.
    return m_user.isAdmin ? AppTheme::orange() : AppTheme::navy();
}

QString AdminAccount::roleTag() const
{
    // Every role is listed and there is no default, so a compiler can warn when a new one is left
    // out.
    switch (role()) {
    case AccountRole::Superadmin:
        return QCoreApplication::translate("AdminAccount", "SUPERADMIN");
    case AccountRole::Admin:
        return QCoreApplication::translate("AdminAccount", "ADMIN");
    case AccountRole::Student:
    case AccountRole::Other:
        break;
    }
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
    // The outer parentheses are needed because << binds more tightly than ?:. This pill is present
    // for every account.
    result << (m_user.isVerified ? tag(QCoreApplication::translate("AdminAccount", "Verified"), AppTheme::green())
                                 : tag(QCoreApplication::translate("AdminAccount", "Unverified"), AppTheme::amber()));
    if (!m_user.disabledFeatures.isEmpty()) {
        // Three disabled features give "3 disabled"; with none the pill is left out.
        result << tag(QCoreApplication::translate("AdminAccount", "%1 disabled").arg(m_user.disabledFeatures.size()),
            AppTheme::red());
    }
    return result;
}

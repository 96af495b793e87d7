#pragma once

#include "data/models/registered_user.h"
#include "features/admin/account_role.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <exception>
#include <vector>

// One role an administrator can give, with the words the role sheet shows for it.
struct RoleChoice {
    AccountRole::Role role;
    QString label;
    QString description;
};

namespace AdminTexts {

// Student, admin, superadmin: the order the role sheet offers them in.
const std::vector<RoleChoice>& roles();
// The role's label, or the service's own name when the app does not know the role.
QString roleLabel(const QString& wireRole);
// The first characters of the first two words, upper case; "?" for a blank name.
QString initials(const QString& displayName);
// "5 Mar 2026, 4:07 PM" in local time, English month names whatever the machine's locale.
QString createdText(const QDateTime& createdAt);
// The failure's text form for a sheet's error line; never blank, so the line always shows.
QString errorLine(const std::exception& error);

} // namespace AdminTexts

// A registered account as the administration pages draw it. Every text and colour of the card
// comes from here, so that pages only place them.
class AdminAccount {
    Q_GADGET
    Q_PROPERTY(QString email READ email)
    Q_PROPERTY(QString displayName READ displayName)

public:
    AdminAccount() = default;
    explicit AdminAccount(RegisteredUser user);

    const RegisteredUser& user() const { return m_user; }
    bool valid() const { return !m_user.email.isEmpty(); }
    QString email() const { return m_user.email; }
    QString displayName() const { return m_user.displayName; }
    AccountRole::Role role() const { return AccountRole::fromWire(m_user.role); }
    QString roleLabel() const { return AdminTexts::roleLabel(m_user.role); }
    bool isVerified() const { return m_user.isVerified; }
    QString initials() const { return AdminTexts::initials(m_user.displayName); }
    QColor avatarColor() const;
    // "SUPERADMIN", "ADMIN", or empty for any other role.
    QString roleTag() const;
    QColor roleTagColor() const;
    // The status pills in order: verified or not, then "{n} disabled" when features are off.
    // Each is a map with `text` and `color`.
    QVariantList tags() const;
    QString createdText() const { return AdminTexts::createdText(m_user.createdAt); }

    friend bool operator==(const AdminAccount&, const AdminAccount&) = default;

private:
    RegisteredUser m_user;
};

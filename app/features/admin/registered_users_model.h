#pragma once

#include "features/admin/admin_account.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QtQml/qqmlregistration.h>
#include <exception>
#include <vector>

class AuthProvider;

// Every registered account, in the service's order, for the administrator's list. A refresh
// changes rows in place, keyed by e-mail, so the view keeps its place and its cards.
class RegisteredUsersModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    // True until a request has answered, and again while a refresh runs.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)
    Q_PROPERTY(QString countText READ countText NOTIFY countTextChanged)
    // The viewer's superadmin flag as it was when the list arrived.
    Q_PROPERTY(bool viewerIsSuperAdmin READ viewerIsSuperAdmin NOTIFY viewerIsSuperAdminChanged)

public:
    enum Role {
        EmailRole = Qt::UserRole + 1,
        DisplayNameRole,
        InitialsRole,
        AvatarColorRole,
        RoleTagRole,
        RoleTagColorRole,
        TagsRole,
        CreatedTextRole,
        WholeAccountRole, // the AdminAccount itself, for the actions sheet
    };
    Q_ENUM(Role)

    explicit RegisteredUsersModel(QObject* parent = nullptr);
    explicit RegisteredUsersModel(AuthProvider& auth, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool loading() const { return m_loading; }
    bool failed() const { return !m_error.isEmpty(); }
    QString errorText() const { return m_error; }
    const std::vector<AdminAccount>& accounts() const { return m_accounts; }
    int count() const { return int(m_accounts.size()); }
    QString countText() const;
    bool viewerIsSuperAdmin() const { return m_viewerIsSuperAdmin; }

    Q_INVOKABLE void runRefresh();
    // Replaces any request in flight; an older answer is dropped.
    QCoro::Task<void> refresh();

signals:
    void loadingChanged();
    void failedChanged();
    void errorTextChanged();
    void countChanged();
    void countTextChanged();
    void viewerIsSuperAdminChanged();

private:
    static QString failureLine(const std::exception& error);
    void setError(const QString& error);
    void show(std::vector<AdminAccount> accounts);
    void update(std::vector<AdminAccount> accounts);

    AuthProvider& m_auth;
    bool m_loading = true;
    QString m_error;
    std::vector<AdminAccount> m_accounts;
    bool m_viewerIsSuperAdmin = false;
    quint64 m_generation = 0;
};

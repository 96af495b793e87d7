/*
 * Fetches the registered accounts and presents them as a flat list model. Each refresh takes a
 * number, waits for the service and drops its answer if a later refresh has begun. A good answer
 * fills an empty list by a reset, but is merged into a filled one row by row, matched on e-mail.
 * The count, its text and the viewer's flag are announced after the rows, so their handlers see
 * the finished list.
 */
#include "features/admin/registered_users_model.h"

#include "core/providers/auth_provider.h"
#include "core/utils/assign_if_changed.h"
#include "core/utils/awaited_action.h"
#include "core/utils/detached_task.h"
#include "data/models/auth_api_exception.h"

#include <algorithm>

RegisteredUsersModel::RegisteredUsersModel(QObject* parent)
    : RegisteredUsersModel(*AuthProvider::instance(), parent)
{
}

RegisteredUsersModel::RegisteredUsersModel(AuthProvider& auth, QObject* parent)
    : QAbstractListModel(parent)
    , m_auth(auth)
{
}

int RegisteredUsersModel::rowCount(const QModelIndex& parent) const
{
    // A valid parent is itself an account row, and rows of a flat list have no children.
    return parent.isValid() ? 0 : count();
}

QVariant RegisteredUsersModel::data(const QModelIndex& index, int role) const
{
    // Rows past the end and indexes with a parent are turned away here, as the access below does
    // not check its range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const AdminAccount& account = m_accounts[size_t(index.row())];
    switch (role) {
    case EmailRole:
        return account.email();
    case DisplayNameRole:
        return account.displayName();
    case InitialsRole:
        return account.initials();
    case AvatarColorRole:
        return account.avatarColor();
    case RoleTagRole:
        return account.roleTag();
    case RoleTagColorRole:
        return account.roleTagColor();
    case TagsRole:
        return account.tags();
    case CreatedTextRole:
        return account.createdText();
    case WholeAccountRole:
        return QVariant::fromValue(account);
    }
    return {};
}

QHash<int, QByteArray> RegisteredUsersModel::roleNames() const
{
    return {
        { EmailRole, "email" },
        { DisplayNameRole, "displayName" },
        { InitialsRole, "initials" },
        { AvatarColorRole, "avatarColor" },
        { RoleTagRole, "roleTag" },
        { RoleTagColorRole, "roleTagColor" },
        { TagsRole, "tags" },
        { CreatedTextRole, "createdText" },
        { WholeAccountRole, "account" },
    };
}

QString RegisteredUsersModel::countText() const
{
    return tr("%1 account(s) registered").arg(m_accounts.size());
}

void RegisteredUsersModel::runRefresh()
{
    runDetached(refresh(), "Loading the registered users");
}

QString RegisteredUsersModel::failureLine(const std::exception& error)
{
    // A reply the app cannot read says nothing useful to an administrator.
    const auto* refusal = dynamic_cast<const AuthApiException*>(&error);
    const QString detail = refusal ? refusal->detail() : QString();
    // Must not come out empty, since failed() is read from this text; a blank detail therefore
    // gives way to the general line. Trimming serves the test alone, and the detail is passed on
    // as it came.
    return detail.trimmed().isEmpty() ? tr("Could not load registered users.") : detail;
}

QCoro::Task<void> RegisteredUsersModel::refresh()
{
    // Two overlapping refreshes take, say, 1 and 2; whichever answer comes first, the one holding
    // 1 is dropped.
    const quint64 generation = ++m_generation;
    BusyGuard busy(this, &RegisteredUsersModel::m_loading, &RegisteredUsersModel::loadingChanged);
    setError({});

    QCoro::Task<Outcome<std::vector<RegisteredUser>>> trying = attempt(m_auth.listRegisteredUsers(), &failureLine);
    Outcome<std::vector<RegisteredUser>> outcome = co_await std::move(trying);
    if (!busy.ownerAlive())
        co_return;
    if (generation != m_generation) {
        busy.keepRaised(); // the newer request lets it down
        co_return;
    }
    setError(outcome.failure);
    // On failure the rows of the last good answer stay, with the error beside them.
    if (!outcome.succeeded())
        co_return;

    std::vector<AdminAccount> accounts;
    accounts.reserve(outcome.value->size());
    for (RegisteredUser& user : *outcome.value)
        accounts.emplace_back(std::move(user));
    const int countBefore = count();
    // An empty list has no place to keep, so one reset stands in for an insert per account.
    if (m_accounts.empty())
        show(std::move(accounts));
    else
        update(std::move(accounts));
    // One account swapped for another leaves the number as it was, and both signals stay silent.
    if (count() != countBefore) {
        emit countChanged();
        emit countTextChanged();
    }
    if (assignIfChanged(m_viewerIsSuperAdmin, m_auth.isSuperAdmin()))
        emit viewerIsSuperAdminChanged();
}

void RegisteredUsersModel::setError(const QString& error)
{
    const bool failedBefore = failed();
    if (!assignIfChanged(m_error, error))
        return;
    emit errorTextChanged();
    if (failed() != failedBefore)
        emit failedChanged();
}

void RegisteredUsersModel::show(std::vector<AdminAccount> accounts)
{
    beginResetModel();
    m_accounts = std::move(accounts);
    endResetModel();
}

// Brings the rows to `accounts` step by step: rows whose address is gone leave, then each place
// in turn is kept (changed rows say so), filled by moving its row up from further down, or filled
// by a new row; what is left at the end goes.
void RegisteredUsersModel::update(std::vector<AdminAccount> accounts)
{
    // Of use before the second loop alone: that loop moves entries out of the new list, and their
    // addresses can no longer be compared.
    const auto isListed = [&accounts](const AdminAccount& account) {
        return std::any_of(accounts.cbegin(), accounts.cend(),
            [&account](const AdminAccount& next) { return next.email() == account.email(); });
    };
    // Runs from the end, so an erase shifts just the rows already checked.
    for (int row = count() - 1; row >= 0; --row) {
        if (isListed(m_accounts[size_t(row)]))
            continue;
        beginRemoveRows({}, row, row);
        m_accounts.erase(m_accounts.begin() + row);
        endRemoveRows();
    }

    // Before each step the rows above this one already match the new list. Going from A, B, C to
    // C, A, E, B has left by now; C moves from 1 to 0, A stays at 1 and E is inserted at 2.
    for (int row = 0; row < int(accounts.size()); ++row) {
        AdminAccount& next = accounts[size_t(row)];
        // Searching from this row down leaves settled rows alone, so a repeated address cannot
        // claim the same row twice.
        const auto found = std::find_if(m_accounts.begin() + std::min<qsizetype>(row, count()), m_accounts.end(),
            [&next](const AdminAccount& account) { return account.email() == next.email(); });
        if (found == m_accounts.end()) {
            beginInsertRows({}, row, row);
            m_accounts.insert(m_accounts.begin() + row, std::move(next));
            endInsertRows();
            continue;
        }
        const int from = int(found - m_accounts.begin());
        if (from != row) {
            // The search starts at this row, so a move always goes up and the target is the row
            // itself. The rotation lifts one element and pushes those between down by one: from 3
            // to 1, A B C D becomes A D B C.
            beginMoveRows({}, from, from, {}, row);
            std::rotate(m_accounts.begin() + row, m_accounts.begin() + from, m_accounts.begin() + from + 1);
            endMoveRows();
        }
        if (m_accounts[size_t(row)] != next) {
            m_accounts[size_t(row)] = std::move(next);
            // No roles are named, which tells views to read them all again.
            emit dataChanged(index(row), index(row));
        }
    }

    // Unlisted addresses went first, so a row left over here repeats an address already placed:
    // old A, A against new A loses the second.
    if (count() > int(accounts.size())) {
        beginRemoveRows({}, int(accounts.size()), count() - 1);
        m_accounts.erase(m_accounts.begin() + qsizetype(accounts.size()), m_accounts.end());
        endRemoveRows();
    }
}

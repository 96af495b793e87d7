#pragma once

#include "core/utils/load_state.h"
#include "data/models/leaderboard_entry.h"
#include "data/repositories/jee_repository.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

class UserProgressProvider;

// The leaderboard's rows: the shipped rows merged with the learner's own, ranked again whenever
// the learner's results or name change, and their load.
class LeaderboardModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)

public:
    enum Role {
        RankRole = Qt::UserRole + 1,
        NameRole,
        ScoreTextRole,  // "95.3"
        HasMedalRole,   // ranks 1 to 3
        MedalColorRole, // gold, silver, bronze
        IsCurrentUserRole,
    };

    explicit LeaderboardModel(QObject* parent = nullptr);
    LeaderboardModel(JeeRepository& repository, UserProgressProvider& progress, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    LoadState* loadState() { return &m_load; }

    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

private:
    void rerank();
    void show(std::vector<LeaderboardEntry> rows);

    JeeRepository& m_repository;
    UserProgressProvider& m_progress;
    LoadState m_load;
    SharedList<LeaderboardEntry> m_shipped;
    std::vector<LeaderboardEntry> m_rows;
};

/*
 * A read-only list model that owns its rows and gives views one role per displayed value.
 */
#pragma once

#include "data/models/college_cutoff.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The options one search found, best first.
class CollegeMatchesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the college predictor")

public:
    // Numbered above Qt::UserRole to stay clear of Qt's own roles. A new role also needs a case in
    // data() and a name in roleNames().
    enum Role { InstituteRole = Qt::UserRole + 1, InstituteTypeRole, BranchRole, ClosingRankTextRole, IitRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Each search gives a wholly new list.
    void setMatches(std::vector<CollegeCutoff> matches);

private:
    std::vector<CollegeCutoff> m_matches;
};

#pragma once

#include "features/papers/official_rows.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The official documents of the chosen exam as headings and document rows. Another exam is
// another list, so a change of exam fills it anew.
class OfficialRowsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the papers page's model")

public:
    enum Role {
        KindRole = Qt::UserRole + 1,
        TextRole,
        DocTypeRole,
        BadgeColorRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(std::vector<OfficialRow> rows);
    // The document of `row`, or nothing for a heading or a row that is not there.
    std::optional<OfficialPaper> documentAt(int row) const;

private:
    std::vector<OfficialRow> m_rows;
};

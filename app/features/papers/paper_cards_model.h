#pragma once

#include "data/models/previous_paper.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The past papers of the chosen exam, newest year first. Another exam is another list, so a
// change of exam fills it anew.
class PaperCardsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the papers page's model")

public:
    enum Role {
        PaperIdRole = Qt::UserRole + 1,
        TitleRole,
        YearBadgeRole, // "24" for 2024
        DetailRole,    // "JEE Main · Shift 1 · 90 Qs · 180 min"
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Papers of the same year keep their file order.
    void setPapers(std::vector<PreviousPaper> papers);

    // The paper of `row` for the instructions sheet.
    Q_INVOKABLE QVariant instructions(int row) const;

    static QString yearBadge(qint64 year);
    static QString detailOf(const PreviousPaper& paper);

private:
    std::vector<PreviousPaper> m_papers;
};

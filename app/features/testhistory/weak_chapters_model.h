#pragma once

#include "features/testhistory/weak_chapters.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The weakest chapters as bars: each entry's share of the largest count fills its bar.
class WeakChaptersModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the test history's model")

public:
    enum Role {
        ChapterNameRole = Qt::UserRole + 1,
        SubjectIdRole,
        SubjectColorRole,
        CountRole,
        FractionRole, // count ÷ the largest count, 0..1
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // The list is filled once per page.
    void setEntries(std::vector<WeakChapter> entries);

private:
    std::vector<WeakChapter> m_entries;
    int m_maxCount = 0;
};

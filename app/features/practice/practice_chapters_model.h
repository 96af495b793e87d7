#pragma once

#include "data/models/chapter.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The chapters of the chosen subject, in file order. Another subject is another list, so a
// change of subject fills it anew.
class PracticeChaptersModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the practice tab")

public:
    enum Role {
        ChapterIdRole = Qt::UserRole + 1,
        NameRole,
        DetailRole, // "25 MCQs · Hard"
        SubjectIdRole,
        ColorRole,
        IconRole,
    };

    // The second line of a card; the practice tab's unless an owner gives its own.
    using DetailText = QString (*)(const Chapter&);
    explicit PracticeChaptersModel(DetailText detail = &PracticeChaptersModel::detailOf, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setChapters(std::vector<Chapter> chapters);

    static QString detailOf(const Chapter& chapter);

private:
    DetailText m_detail;
    std::vector<Chapter> m_chapters;
};

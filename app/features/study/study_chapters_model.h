#pragma once

#include "data/models/chapter.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

class UserProgressProvider;

// The chapter tiles of the study home: the chosen subject's chapters in file order, each with its
// revised mark, which follows the progress holder row by row.
class StudyChaptersModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by StudyHomeModel")

public:
    enum Role {
        ChapterIdRole = Qt::UserRole + 1,
        NameRole,
        DetailRole, // "25 MCQs · Hard · Offline notes"
        ColorRole,
        IconRole,
        RevisedRole,
        ChapterRole, // the Chapter itself, for the notes page
    };
    Q_ENUM(Role)

    explicit StudyChaptersModel(const UserProgressProvider& progress, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // Another subject's chapters are another list, so the rows start anew.
    void setChapters(std::vector<Chapter> chapters);

private:
    void followRevised();

    const UserProgressProvider& m_progress;
    std::vector<Chapter> m_chapters;
    std::vector<bool> m_revised; // as last announced, row by row
};

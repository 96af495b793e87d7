#pragma once

#include "data/models/study_note.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The note cards of one chapter, in file order.
class StudyNotesModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by ChapterNotesModel")

public:
    enum Role {
        NoteIdRole = Qt::UserRole + 1,
        TitleRole,
        KeyPointsRole,
        ContentRole,
        AvailableOfflineRole,
    };
    Q_ENUM(Role)

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A chapter's notes are read once, so they fill the list whole.
    void setNotes(std::vector<StudyNote> notes);

private:
    std::vector<StudyNote> m_notes;
};

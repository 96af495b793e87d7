/*
 * Declares a read-only list of subjects for QML, filled as a whole by its owner.
 */
#pragma once

#include "data/models/subject.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The subject chips of the practice tab, in file order.
class PracticeSubjectsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the practice tab")

public:
    // Custom roles start above Qt::UserRole to stay clear of Qt's own; roleNames() needs an entry
    // for each one QML is to read.
    enum Role {
        SubjectIdRole = Qt::UserRole + 1,
        NameRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setSubjects(std::vector<Subject> subjects);

private:
    std::vector<Subject> m_subjects;
};

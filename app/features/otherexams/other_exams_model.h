/*
 * Declares a read-only list of exams for QML, where each role names one text of an exam and `load`
 * reports how the loading stands.
 */
#pragma once

#include "core/utils/load_state.h"
#include "data/models/other_exam.h"
#include "data/repositories/jee_repository.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

// The other entrance exams in file order, for reference only, and their load.
class OtherExamsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(LoadState* load READ loadState CONSTANT)

public:
    // Starts past Qt::UserRole, clear of Qt's own roles; each role needs its name in roleNames()
    // and its case in data().
    enum Role {
        ExamIdRole = Qt::UserRole + 1,
        ShortNameRole,
        FullNameRole,
        DescriptionRole,
        ConductingBodyRole,
    };

    explicit OtherExamsModel(QObject* parent = nullptr);
    explicit OtherExamsModel(JeeRepository& repository, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    LoadState* loadState() { return &m_load; }

    Q_INVOKABLE void runLoad();
    QCoro::Task<void> load();

private:
    void setExams(SharedList<OtherExam> exams);

    JeeRepository& m_repository;
    LoadState m_load;
    // Null until a load delivers; replaced whole, never changed in place.
    SharedList<OtherExam> m_exams;
};

#pragma once

#include "data/repositories/jee_repository.h"

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

// The plan's days in file order, each with whether its number is among the done days. Ticking a
// day redraws the rows of that number in place.
class CrashCourseDaysModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the crash course page's model")

public:
    enum Role {
        DayRole = Qt::UserRole + 1,
        TitleRole,
        TasksRole,
        DoneRole,
    };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new plan: the view starts again.
    void setPlan(SharedList<CrashCourseDay> plan, const QList<int>& doneDays);
    // Rows whose day changed between done and not done are redrawn.
    void setDoneDays(const QList<int>& doneDays);

private:
    bool isDone(int row) const;

    SharedList<CrashCourseDay> m_plan;
    QList<int> m_doneDays;
};

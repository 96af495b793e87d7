#pragma once

#include "core/services/auto_exam_service.h"

#include <QAbstractListModel>
#include <QHash>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The daily sets of the days before today, yesterday first, each with its latest score.
class PastDailyModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the daily practice page's model")

public:
    enum Role {
        ExamIdRole = Qt::UserRole + 1,
        ScheduleLabelRole,
        LineRole,
        AttemptedRole,
    };

    explicit PastDailyModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setExams(std::vector<AutoPreparedExam> exams, const QHash<QString, double>& latestScores);
    void setLatestScores(const QHash<QString, double>& latestScores);

    // The exam of `row` for the instructions sheet.
    Q_INVOKABLE QVariant instructions(int row) const;

private:
    std::vector<AutoPreparedExam> m_exams;
    std::vector<std::optional<double>> m_scores;
};

#pragma once

#include "features/quizengine/quiz_review_model.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

// The questions of a finished attempt that took longest, longest first, with their verdicts.
class SlowestQuestionsModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made with the result of a quiz")

public:
    static constexpr int shown = 5;

    enum Role {
        NumberRole = Qt::UserRole + 1, // "Q3"
        TimeTextRole,
        StatusRole,  // QuizReviewModel::Status
        VerdictRole, // "Correct", "Wrong", "Unattempted"
    };

    explicit SlowestQuestionsModel(const QuizReviewModel& review, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

private:
    const QuizReviewModel& m_review;
    std::vector<int> m_rows; // rows of the review
};

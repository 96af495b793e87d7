#pragma once

#include "data/models/mock_test.h"
#include "data/repositories/jee_repository.h"

#include <QAbstractListModel>
#include <QHash>
#include <QtQml/qqmlregistration.h>
#include <optional>

// The cards of a list of mock or weekly tests, each with the latest score of its test.
class TestListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by a list page's model")

public:
    enum Role {
        TestIdRole = Qt::UserRole + 1,
        TitleRole,
        ExamTypeRole,
        BadgeRole,
        AttemptedRole,
        DurationRole,
        QuestionCountRole,
        ActionLabelRole,
    };

    explicit TestListModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    // A new list: the view starts again.
    void setTests(SharedList<MockTest> tests, const QHash<QString, double>& latestScores);
    // Rows whose latest score changed are redrawn in place.
    void setLatestScores(const QHash<QString, double>& latestScores);

    // The test of `row` for the instructions sheet.
    Q_INVOKABLE QVariant instructions(int row) const;

private:
    SharedList<MockTest> m_tests;
    std::vector<std::optional<double>> m_scores;
};

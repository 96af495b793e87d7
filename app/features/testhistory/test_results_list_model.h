#pragma once

#include "data/models/test_result.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>

class UserProgressProvider;

// The stored results as rows, newest first, read straight from the progress holder rather than
// copied: a new result is one row inserted at the top, and any other change starts the list again.
class TestResultsListModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the test history's model")

public:
    enum Role {
        ScoreTextRole = Qt::UserRole + 1, // "120", for the badge
        TitleRole,
        DetailRole,          // "Mar 7, 2026 · 4:05 PM · Accuracy 64%"
        PercentileTextRole,  // "96.5%ile"
        AverageTimeTextRole, // "1 min 12 s per question"; empty for a result without times
    };

    explicit TestResultsListModel(UserProgressProvider& progress, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString detailOf(const TestResult& result);
    static QString percentileTextOf(const TestResult& result);
    static QString averageTimeTextOf(const TestResult& result);

private:
    void insertNewest();
    void takeAll();

    UserProgressProvider& m_progress;
    // The rows announced to views, which lag the holder's list while a change is on its way.
    int m_rowCount = 0;
    // The next testResultsChanged() is the one that follows the new row just inserted.
    bool m_inserted = false;
};

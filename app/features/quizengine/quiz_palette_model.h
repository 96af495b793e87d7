#pragma once

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The question-number grid of a quiz: one row per question, changed row by row so that the
// countdown never touches it and an answer repaints one cell.
class QuizPaletteModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the quiz session")

public:
    enum Role {
        NumberRole = Qt::UserRole + 1, // 1-based, as shown
        AnsweredRole,
        CurrentRole,
        BookmarkedRole,
    };

    explicit QuizPaletteModel(int questionCount, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setAnswered(int row, bool answered);
    void setCurrent(int row);
    void setBookmarked(int row, bool bookmarked);

private:
    struct Cell {
        bool answered = false;
        bool bookmarked = false;
    };
    void changeRow(int row, int role);

    std::vector<Cell> m_cells;
    int m_current = 0;
};

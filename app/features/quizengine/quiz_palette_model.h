#pragma once

#include "features/quizengine/question_state.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <vector>

// The question-number grid of a quiz: one row per question, changed row by row so that the
// countdown never touches it and an answer repaints one cell. It is where the quiz keeps which
// questions were shown and which are marked for review.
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
        QuestionIndexRole, // 0-based, also through a filter
        StateRole,         // QuestionStates::QuestionState
        StateTextRole,
    };

    explicit QuizPaletteModel(int questionCount, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setAnswered(int row, bool answered);
    // The current question is shown, so it counts as visited from now on.
    void setCurrent(int row);
    void setBookmarked(int row, bool bookmarked);
    void setVisited(int row);
    void setMarked(int row, bool marked);

    bool isVisited(int row) const { return m_cells[std::size_t(row)].visited; }
    bool isMarked(int row) const { return m_cells[std::size_t(row)].marked; }
    QuestionStates::QuestionState stateOf(int row) const;
    int countOf(QuestionStates::QuestionState state) const;

private:
    struct Cell {
        bool answered = false;
        bool bookmarked = false;
        bool visited = false;
        bool marked = false;
    };
    // Runs `change` on the row's cell and announces `roles`, with the state when that moved too.
    template <typename Change>
    void changeCell(int row, QList<int> roles, Change change);

    std::vector<Cell> m_cells;
    int m_current = 0;
};

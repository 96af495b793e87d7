#pragma once

#include "features/quizengine/question_state.h"

#include <QAbstractListModel>
#include <QtQml/qqmlregistration.h>
#include <array>

class QuizPaletteModel;

// The palette's legend: each of the five states with how many questions are in it, recounted
// whenever a cell changes and announced only for the counts that moved.
class QuizPaletteLegendModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by the quiz session")

public:
    enum Role {
        StateRole = Qt::UserRole + 1, // QuestionStates::QuestionState
        LabelRole,
        CountRole,
    };

    explicit QuizPaletteLegendModel(const QuizPaletteModel& palette, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int countOf(QuestionStates::QuestionState state) const { return m_counts[std::size_t(state)]; }
    // "Answered: 3", one line per state in legend order.
    QString summary() const;

private:
    void recount();

    const QuizPaletteModel& m_palette;
    std::array<int, QuestionStates::all.size()> m_counts {};
};

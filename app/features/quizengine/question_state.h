#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <array>

// Where each question of a running quiz stands, as the exam hall's palette shows it.
namespace QuestionStates {
Q_NAMESPACE
QML_ELEMENT

enum QuestionState {
    NotVisited,
    NotAnswered,
    Answered,
    MarkedForReview,
    // Still scored: every chosen answer counts, marked or not.
    AnsweredAndMarkedForReview,
};
Q_ENUM_NS(QuestionState)

// Every state, in the order the legend lists them.
inline constexpr std::array<QuestionState, 5> all { NotVisited, NotAnswered, Answered, MarkedForReview,
    AnsweredAndMarkedForReview };

// A mark wins over the visit: a marked question was necessarily shown.
QuestionState of(bool visited, bool answered, bool marked);
QString text(QuestionState state);

} // namespace QuestionStates

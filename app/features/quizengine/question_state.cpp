/*
 * Reduces a question's three flags to one palette state and gives each state its translated label.
 */
#include "features/quizengine/question_state.h"

#include <QCoreApplication>

namespace QuestionStates {

QuestionState of(bool visited, bool answered, bool marked)
{
    // The mark is tested first, so a marked question without an answer reads as marked even if the
    // visited flag is false.
    if (marked)
        return answered ? AnsweredAndMarkedForReview : MarkedForReview;
    if (answered)
        return Answered;
    return visited ? NotAnswered : NotVisited;
}

QString text(QuestionState state)
{
    switch (state) {
    case NotVisited:
        return QCoreApplication::translate("QuestionStates", "Not visited");
    case NotAnswered:
        return QCoreApplication::translate("QuestionStates", "Not answered");
    case Answered:
        return QCoreApplication::translate("QuestionStates", "Answered");
    case MarkedForReview:
        return QCoreApplication::translate("QuestionStates", "Marked for review");
    case AnsweredAndMarkedForReview:
        return QCoreApplication::translate("QuestionStates", "Answered and marked for review");
    }
    // Reached only by a number cast to the enum that matches none of its states.
    return {};
}

} // namespace QuestionStates

#pragma once

#include "core/utils/awaited_action.h"
#include "data/log_categories.h"
#include "data/models/chapter.h"
#include "features/quizengine/models/quiz_launch.h"
#include "features/quizengine/quiz_session_model.h"

#include <QCoroTask>

class JeeRepository;

// Every question of the chapter, in file order, as a quiz of one minute per question; a chapter
// without questions gives the message instead. A failed read fails the task.
QCoro::Task<QuizLaunch> launchChapterPractice(JeeRepository& repository, Chapter chapter);

// What a page model does once a chapter practice is launched: it opens the quiz or passes on the
// message; a failed read is only logged.
template <typename Owner>
void announceChapterLaunch(Owner& owner, Outcome<QuizLaunch>& outcome)
{
    if (!outcome.succeeded()) {
        qCWarning(lcQuiz) << "Starting the chapter practice failed:" << outcome.failure;
        return;
    }
    if (outcome.value->config)
        emit owner.quizReady(QuizSessionModel::open(std::move(*outcome.value->config)));
    else
        emit owner.message(outcome.value->message);
}

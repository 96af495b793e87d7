#pragma once

#include "data/models/chapter.h"
#include "features/quizengine/models/quiz_launch.h"

#include <QCoroTask>

class JeeRepository;

// Every question of the chapter, in file order, as a quiz of one minute per question; a chapter
// without questions gives the message instead. A failed read fails the task.
QCoro::Task<QuizLaunch> launchChapterPractice(JeeRepository& repository, Chapter chapter);

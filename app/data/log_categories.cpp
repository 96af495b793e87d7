/*
 * Defines each logging category once, so that every user of the header shares the same object.
 */
#include "data/log_categories.h"

Q_LOGGING_CATEGORY(lcStartup, "veltrasa.startup")
Q_LOGGING_CATEGORY(lcSession, "veltrasa.session")
Q_LOGGING_CATEGORY(lcStore, "veltrasa.store")
Q_LOGGING_CATEGORY(lcService, "veltrasa.service")
Q_LOGGING_CATEGORY(lcTasks, "veltrasa.tasks")
Q_LOGGING_CATEGORY(lcQuiz, "veltrasa.quiz")

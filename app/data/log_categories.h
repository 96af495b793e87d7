#pragma once

#include <QLoggingCategory>

// The app's logging categories, one per area, kept in the lowest layer so that every layer can
// use them; QT_LOGGING_RULES switches an area on or off (for example "veltrasa.session.debug=true").
Q_DECLARE_LOGGING_CATEGORY(lcStartup) // veltrasa.startup: fonts, the root page
Q_DECLARE_LOGGING_CATEGORY(lcSession) // veltrasa.session: sign-in, the stored session
Q_DECLARE_LOGGING_CATEGORY(lcStore)   // veltrasa.store: the preferences file and what is read from it
Q_DECLARE_LOGGING_CATEGORY(lcService) // veltrasa.service: exams and updates from the remote service
Q_DECLARE_LOGGING_CATEGORY(lcTasks)   // veltrasa.tasks: detached operations that failed
Q_DECLARE_LOGGING_CATEGORY(lcQuiz)    // veltrasa.quiz: quizzes being opened, scored and stored

#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The sidebar entries that open a page on top of the shell instead of switching the tab.
class SidebarDestination : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("An enumeration")
public:
    enum Value {
        None, // the entry switches a tab instead
        DailyPractice,
        RankPredictor,
        CollegePredictor,
        StudyMaterial,
        FormulaBank,
        PreviousPapers,
        CrashCourse,
        Leaderboard,
        News,
        OtherExams,
        ErrorLog,
        Bookmarks,
        RegisteredUsers,
    };
    Q_ENUM(Value)

    // The entry's label, which is also the title of the page it opens.
    static QString title(Value destination);
};

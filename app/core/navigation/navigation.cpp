/*
 * Turns requests to open a page into signals and keeps no page state of its own. C++ code and QML
 * share one object: create() hands the engine the same instance that instance() returns.
 * openDestination() translates a sidebar destination into a page and sends it through push()
 * without properties.
 */
#include "core/navigation/navigation.h"

#include <QCoreApplication>
#include <QJSEngine>

Navigation* Navigation::instance()
{
    static Navigation* navigation = [] {
        auto* made = new Navigation;
        // The application deletes its children, so the first call should come once it exists, and
        // the pointer must not be used after it is gone.
        made->setParent(QCoreApplication::instance());
        return made;
    }();
    return navigation;
}

Navigation* Navigation::create(QQmlEngine*, QJSEngine*)
{
    Navigation* navigation = instance();
    // Without this the engine could delete the shared object while C++ code still uses it.
    QJSEngine::setObjectOwnership(navigation, QJSEngine::CppOwnership);
    return navigation;
}

void Navigation::openDestination(SidebarDestination::Value destination)
{
    // There is no default case, so compilers can warn when a new destination has no page here.
    switch (destination) {
    case SidebarDestination::None:
        return;
    case SidebarDestination::DailyPractice:
        push(DailyPractice);
        return;
    case SidebarDestination::RankPredictor:
        push(RankPredictor);
        return;
    case SidebarDestination::CollegePredictor:
        push(CollegePredictor);
        return;
    case SidebarDestination::StudyMaterial:
        // The names differ between the two enums here, as they do for News, which opens NewsList.
        push(StudyHome);
        return;
    case SidebarDestination::FormulaBank:
        push(FormulaBank);
        return;
    case SidebarDestination::PreviousPapers:
        push(PreviousPapers);
        return;
    case SidebarDestination::CrashCourse:
        push(CrashCourse);
        return;
    case SidebarDestination::Leaderboard:
        push(Leaderboard);
        return;
    case SidebarDestination::News:
        push(NewsList);
        return;
    case SidebarDestination::OtherExams:
        push(OtherExams);
        return;
    case SidebarDestination::ErrorLog:
        push(ErrorLog);
        return;
    case SidebarDestination::Bookmarks:
        push(Bookmarks);
        return;
    case SidebarDestination::RegisteredUsers:
        push(RegisteredUsers);
        return;
    }
}

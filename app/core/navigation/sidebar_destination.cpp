/*
 * Turns a sidebar entry into its translated label with one switch over the enumeration.
 */
#include "core/navigation/sidebar_destination.h"

QString SidebarDestination::title(Value destination)
{
    switch (destination) {
    case None:
        break;
    case DailyPractice:
        return tr("Daily Auto Practice");
    case RankPredictor:
        return tr("Rank Predictor");
    case CollegePredictor:
        return tr("College Predictor");
    case StudyMaterial:
        return tr("Study Material");
    case FormulaBank:
        return tr("Formula Bank");
    case PreviousPapers:
        return tr("Previous Papers");
    case CrashCourse:
        return tr("40-Day Crash Course");
    case Leaderboard:
        return tr("Monthly Leaderboard");
    case News:
        return tr("Current Affairs");
    case OtherExams:
        return tr("Other Exams");
    case ErrorLog:
        return tr("Error Log");
    case Bookmarks:
        return tr("Bookmarked Questions");
    case RegisteredUsers:
        return tr("Registered Students");
    }
    // Reached for None and for a value outside the enumeration, which both give a null string. The
    // switch has no default, so a compiler that checks enum switches can report a new entry
    // without a label.
    return {};
}

/*
 * Holds the fixed route through the app's pages and the names that reports use for them. Each row
 * of the table ties a page to the item that proves it is in view and to what the page needs to
 * open. label() turns such a row into text.
 */
#include "core/selftest/page_tour.h"

#include "features/home/shell_tabs_model.h"

#include <QMetaEnum>

namespace PageTour {

const std::vector<Stop>& stops()
{
    // Built on the first call and kept until the program ends, so references to its rows stay
    // valid. The shell rows share one page and differ by tab index. The item name must equal the
    // objectName set in the page: PageVisitor compares the two, and a mismatch ends as a page that
    // was not shown in time.
    static const std::vector<Stop> all {
        { Navigation::Shell, 0, "homeTab", Needs::Nothing },
        { Navigation::Shell, 1, "practiceTab", Needs::Nothing },
        { Navigation::Shell, 2, "testsTab", Needs::Nothing },
        { Navigation::Shell, 3, "rankTab", Needs::Nothing },
        { Navigation::Shell, 4, "profileTab", Needs::Nothing },
        { Navigation::SignIn, -1, "loginScreen", Needs::Nothing },
        { Navigation::SignUp, -1, "signupScreen", Needs::Nothing },
        { Navigation::VerifyCode, -1, "verifyCodeScreen", Needs::Email },
        { Navigation::ForgotPassword, -1, "forgotPasswordScreen", Needs::Nothing },
        { Navigation::ResetPassword, -1, "resetPasswordScreen", Needs::Email },
        { Navigation::Quiz, -1, "quizScreen", Needs::QuizSession },
        { Navigation::Result, -1, "resultScreen", Needs::QuizResult },
        { Navigation::AnswerReview, -1, "reviewAnswersScreen", Needs::QuizResult },
        { Navigation::RankPredictor, -1, "rankPredictorScreen", Needs::Nothing },
        { Navigation::RegisteredUsers, -1, "registeredUsersScreen", Needs::Nothing },
        { Navigation::DailyPractice, -1, "dailyPracticeScreen", Needs::Nothing },
        { Navigation::MockTests, -1, "mockTestListScreen", Needs::Nothing },
        { Navigation::WeeklyTests, -1, "weeklyTestListScreen", Needs::Nothing },
        { Navigation::TestHistory, -1, "testHistoryScreen", Needs::Nothing },
        { Navigation::Bookmarks, -1, "bookmarkedQuestionsScreen", Needs::Nothing },
        { Navigation::ErrorLog, -1, "errorLogScreen", Needs::Nothing },
        { Navigation::StudyHome, -1, "studyHomeScreen", Needs::Nothing },
        { Navigation::ChapterNotes, -1, "chapterNotesScreen", Needs::Chapter },
        { Navigation::FormulaBank, -1, "formulaBankScreen", Needs::Nothing },
        { Navigation::CrashCourse, -1, "crashCourseScreen", Needs::Nothing },
        { Navigation::PreviousPapers, -1, "previousPapersScreen", Needs::Nothing },
        { Navigation::NewsList, -1, "newsListScreen", Needs::Nothing },
        { Navigation::NewsDetail, -1, "newsDetailScreen", Needs::Article },
        { Navigation::OtherExams, -1, "otherExamsScreen", Needs::Nothing },
        { Navigation::Leaderboard, -1, "leaderboardScreen", Needs::Nothing },
        { Navigation::CollegePredictor, -1, "collegePredictorScreen", Needs::Nothing },
        { Navigation::ChapterPractice, -1, "practiceHomeScreen", Needs::Nothing },
        { Navigation::DueReviews, -1, "dueReviewsScreen", Needs::Nothing },
    };
    return all;
}

QString label(const Stop& stop)
{
    // The text is the enumerator's own name, so renaming a page in Navigation changes its label
    // too.
    const QString page = QString::fromLatin1(QMetaEnum::fromType<Navigation::Page>().valueToKey(stop.page));
    if (!stop.isShellTab())
        return page;
    const ShellTabsModel tabs;
    // The tab index doubles as the row in the tabs model, so the table and the model must keep the
    // same order. Tab 1 reads as "Shell/" followed by the label of row 1.
    return page + QLatin1Char('/') + tabs.data(tabs.index(stop.shellTab), ShellTabsModel::LabelRole).toString();
}

} // namespace PageTour

import QtQuick
import QtQuick.Controls
import Veltrasa

// The one page stack. It carries out what pages ask of Navigation with the page components it
// owns, so no page names another page's file; it lives as long as the app, and so do they.
StackView {
    id: stack
    objectName: "pageStack"

    // Material buttons upper-case their labels; every page of the app writes them as they are.
    font.capitalization: Font.MixedCase

    function componentFor(page) {
        switch (page) {
        case Navigation.SignIn: return signInPage
        case Navigation.SignUp: return signUpPage
        case Navigation.VerifyCode: return verifyCodePage
        case Navigation.ForgotPassword: return forgotPasswordPage
        case Navigation.ResetPassword: return resetPasswordPage
        case Navigation.Shell: return shellPage
        case Navigation.Quiz: return quizPage
        case Navigation.Result: return resultPage
        case Navigation.AnswerReview: return answerReviewPage
        case Navigation.RankPredictor: return rankPredictorPage
        case Navigation.RegisteredUsers: return registeredUsersPage
        case Navigation.DailyPractice: return dailyPracticePage
        case Navigation.MockTests: return mockTestsPage
        case Navigation.WeeklyTests: return weeklyTestsPage
        case Navigation.Bookmarks: return bookmarksPage
        case Navigation.ErrorLog: return errorLogPage
        case Navigation.TestHistory: return testHistoryPage
        case Navigation.CollegePredictor: return collegePredictorPage
        case Navigation.NewsList: return newsListPage
        case Navigation.NewsDetail: return newsDetailPage
        case Navigation.OtherExams: return otherExamsPage
        case Navigation.Leaderboard: return leaderboardPage
        case Navigation.StudyHome: return studyHomePage
        case Navigation.ChapterNotes: return chapterNotesPage
        case Navigation.FormulaBank: return formulaBankPage
        case Navigation.CrashCourse: return crashCoursePage
        case Navigation.PreviousPapers: return previousPapersPage
        case Navigation.ChapterPractice: return chapterPracticePage
        }
        console.warn("No page for", page)
        return null
    }

    Connections {
        target: Navigation
        function onPushRequested(page, properties) { stack.push(stack.componentFor(page), properties) }
        function onReplaceCurrentRequested(page, properties) { stack.replace(stack.componentFor(page), properties) }
        function onReplaceAllRequested(page, properties) { stack.replace(null, stack.componentFor(page), properties) }
        function onBackRequested() { if (stack.depth > 1) stack.pop() }
        function onBackToFirstRequested() { stack.pop(null) }
    }

    Component { id: signInPage; LoginScreen {} }
    Component { id: signUpPage; SignupScreen {} }
    Component { id: verifyCodePage; VerifyCodeScreen {} }
    Component { id: forgotPasswordPage; ForgotPasswordScreen {} }
    Component { id: resetPasswordPage; ResetPasswordScreen {} }
    Component { id: shellPage; HomeShell {} }
    Component { id: quizPage; QuizScreen {} }
    Component { id: resultPage; ResultScreen {} }
    Component { id: answerReviewPage; ReviewAnswersScreen {} }
    Component { id: rankPredictorPage; RankPredictorScreen { showBackButton: true } }
    Component { id: registeredUsersPage; RegisteredUsersScreen {} }
    Component { id: dailyPracticePage; DailyPracticeScreen {} }
    Component { id: mockTestsPage; MockTestListScreen {} }
    Component { id: weeklyTestsPage; WeeklyTestListScreen {} }
    Component { id: bookmarksPage; BookmarkedQuestionsScreen {} }
    Component { id: errorLogPage; ErrorLogScreen {} }
    Component { id: testHistoryPage; TestHistoryScreen {} }
    Component { id: collegePredictorPage; CollegePredictorScreen {} }
    Component { id: newsListPage; NewsListScreen {} }
    Component { id: newsDetailPage; NewsDetailScreen {} }
    Component { id: otherExamsPage; OtherExamsScreen {} }
    Component { id: leaderboardPage; LeaderboardScreen {} }
    Component { id: studyHomePage; StudyHomeScreen {} }
    Component { id: chapterNotesPage; ChapterNotesScreen {} }
    Component { id: formulaBankPage; FormulaBankScreen {} }
    Component { id: crashCoursePage; CrashCourseScreen {} }
    Component { id: previousPapersPage; PreviousPapersListScreen {} }
    Component { id: chapterPracticePage; PracticeHomeScreen { showBack: true } }
}

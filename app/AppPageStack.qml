import QtQuick
import QtQuick.Controls
import Veltrasa

// The one page stack. It carries out what pages ask of Navigation, so no page names another
// page's file. A page's file is loaded when it is first opened, not with the root, so that the
// first frame waits for the splash alone; the stack lives as long as the app.
StackView {
    id: stack
    objectName: "pageStack"

    // Material buttons upper-case their labels; every page of the app writes them as they are.
    font.capitalization: Font.MixedCase

    // The page's file beside this one; the stack creates, and so destroys, every page itself.
    function componentFor(page) {
        const file = stack.fileOf(page)
        return file ? Qt.resolvedUrl(file) : null
    }

    // What a page is always opened with, besides what the request hands it.
    function propertiesFor(page, properties) {
        const fixed = page === Navigation.RankPredictor ? { showBackButton: true }
                    : page === Navigation.ChapterPractice ? { showBack: true } : {}
        return Object.assign(fixed, properties)
    }

    function fileOf(page) {
        switch (page) {
        case Navigation.SignIn: return "features/auth/screens/LoginScreen.qml"
        case Navigation.SignUp: return "features/auth/screens/SignupScreen.qml"
        case Navigation.VerifyCode: return "features/auth/screens/VerifyCodeScreen.qml"
        case Navigation.ForgotPassword: return "features/auth/screens/ForgotPasswordScreen.qml"
        case Navigation.ResetPassword: return "features/auth/screens/ResetPasswordScreen.qml"
        case Navigation.Shell: return "features/home/screens/HomeShell.qml"
        case Navigation.Quiz: return "features/quizengine/screens/QuizScreen.qml"
        case Navigation.Result: return "features/quizengine/screens/ResultScreen.qml"
        case Navigation.AnswerReview: return "features/quizengine/screens/ReviewAnswersScreen.qml"
        case Navigation.RankPredictor: return "features/rank/screens/RankPredictorScreen.qml"
        case Navigation.RegisteredUsers: return "features/admin/screens/RegisteredUsersScreen.qml"
        case Navigation.DailyPractice: return "features/mocktest/screens/DailyPracticeScreen.qml"
        case Navigation.MockTests: return "features/mocktest/screens/MockTestListScreen.qml"
        case Navigation.WeeklyTests: return "features/mocktest/screens/WeeklyTestListScreen.qml"
        case Navigation.Bookmarks: return "features/revision/screens/BookmarkedQuestionsScreen.qml"
        case Navigation.ErrorLog: return "features/revision/screens/ErrorLogScreen.qml"
        case Navigation.TestHistory: return "features/testhistory/screens/TestHistoryScreen.qml"
        case Navigation.CollegePredictor: return "features/rank/screens/CollegePredictorScreen.qml"
        case Navigation.NewsList: return "features/news/screens/NewsListScreen.qml"
        case Navigation.NewsDetail: return "features/news/screens/NewsDetailScreen.qml"
        case Navigation.OtherExams: return "features/otherexams/screens/OtherExamsScreen.qml"
        case Navigation.Leaderboard: return "features/leaderboard/screens/LeaderboardScreen.qml"
        case Navigation.StudyHome: return "features/study/screens/StudyHomeScreen.qml"
        case Navigation.ChapterNotes: return "features/study/screens/ChapterNotesScreen.qml"
        case Navigation.FormulaBank: return "features/formulas/screens/FormulaBankScreen.qml"
        case Navigation.CrashCourse: return "features/crashcourse/screens/CrashCourseScreen.qml"
        case Navigation.PreviousPapers: return "features/papers/screens/PreviousPapersListScreen.qml"
        case Navigation.ChapterPractice: return "features/practice/screens/PracticeHomeScreen.qml"
        case Navigation.DueReviews: return "features/revision/screens/DueReviewsScreen.qml"
        }
        console.warn("No page for", page)
        return null
    }

    Connections {
        target: Navigation
        function onPushRequested(page, properties) { stack.push(stack.componentFor(page), stack.propertiesFor(page, properties)) }
        function onReplaceCurrentRequested(page, properties) { stack.replace(stack.componentFor(page), stack.propertiesFor(page, properties)) }
        function onReplaceAllRequested(page, properties) { stack.replace(null, stack.componentFor(page), stack.propertiesFor(page, properties)) }
        function onBackRequested() { if (stack.depth > 1) stack.pop() }
        function onBackToFirstRequested() { stack.pop(null) }
    }
}
